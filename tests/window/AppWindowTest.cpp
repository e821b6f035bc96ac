// build/sheep in a window: the screenshot mode, and the one-line refusal without a display.
#include "tests/support/TestRuntime.h"
#include "tests/window/ReadPng.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {
namespace {

// With the variable set to "build" this gives build/sheep, and unset gives ./sheep; the slash
// stops the shell from searching PATH.
std::filesystem::path SheepBinary() {
    const char* dir = std::getenv("SHEEP_BUILD_DIR");
    return std::filesystem::path(dir ? dir : ".") / "sheep";
}

// Exit code of `command` run by the shell, its stderr in `err`.
int RunSheep(const std::string& command, const std::filesystem::path& errFile, std::string& err) {
    // The redirection is appended to the string, so `command` should be one simple command.
    const int status = std::system((command + " 2> '" + errFile.string() + "'").c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    err = text.str();
    // WEXITSTATUS means something only after a normal exit, so -1 stands for a shell that ended
    // otherwise.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppWindow, ScreenshotWritesThePngOfTheLastFrame) {
    TempDir dir;
    const auto shot = dir.path() / "shot.png";
    std::string err;
    // The data directory lies inside the temp directory, so whatever the run stores goes away with
    // it.
    const int code = RunSheep("'" + SheepBinary().string() + "' --frames 3 --screenshot '" + shot.string() + "' --data-dir '" +
                             (dir.path() / "data").string() + "'",
                         dir.path() / "err.txt", err);
    ASSERT_EQ(code, 0) << err;
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    ASSERT_TRUE(ReadPng(shot, rgba, size));
    // Portrait, fitted into the 1280x720 test screen.
    EXPECT_GT(size.y, size.x);
    // Together with the check above, this keeps the width under 720 too: 405x720 passes, 1280x720
    // does not.
    EXPECT_LE(size.y, 720);
}

TEST(AppWindow, WithoutADisplayOneLineSuggestsHeadlessAndNothingIsStored) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::string err;
    // env removes the variables for the launched program alone, so later tests in this process
    // still see their display.
    const int code = RunSheep("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + SheepBinary().string() +
                             "' --frames 3 --data-dir '" + data.string() + "'",
                         dir.path() / "err.txt", err);
    EXPECT_EQ(code, 2);
    // Newlines are counted, so a message without a final line break would give 0 and fail.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // This holds both when the directory was never made and when it exists without the database.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db"));
}

}  // namespace
}  // namespace engine::testing
