// build/sheep in a window: the screenshot mode, and the one-line refusal without a display.
#include "engine/core/ReadFile.h"
#include "engine/ui/PngFile.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

std::filesystem::path SheepBinary() {
    const char* dir = std::getenv("SHEEP_BUILD_DIR");
    return std::filesystem::path(dir ? dir : ".") / "sheep";
}

// Exit code of `command` run by the shell, its stderr in `err`.
int RunSheep(const std::string& command, const std::filesystem::path& errFile, std::string& err) {
    const int status = std::system((command + " 2> '" + errFile.string() + "'").c_str());
    err = *engine::ReadFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `sheep ARGS --screenshot` on a fresh data directory; the picture read back.
struct Screenshot {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};

    explicit Screenshot(const std::string& args) {
        TempDir dir;
        const auto shot = dir.path() / "shot.png";
        std::string err;
        const int code = RunSheep("'" + SheepBinary().string() + "' " + args + " --screenshot '" + shot.string() +
                                      "' --data-dir '" + (dir.path() / "data").string() + "'",
                                  dir.path() / "err.txt", err);
        EXPECT_EQ(code, 0) << err;
        engine::Result<engine::PngImage> image = ReadPng(shot);
        EXPECT_TRUE(image) << "no screenshot written: " << image.error();
        if (image) rgba = std::move(image->rgba), size = image->size;
    }
    bool Taken() const { return !rgba.empty(); }
};

TEST(AppWindow, ScreenshotWritesThePngOfTheLastFrame) {
    const Screenshot shot("--frames 3");
    ASSERT_TRUE(shot.Taken());
    const glm::ivec2 size = shot.size;
    // Portrait, fitted into the 1280x720 test screen.
    EXPECT_GT(size.y, size.x);
    EXPECT_LE(size.y, 720);
}

// Counts pixels in [x0, x1) x [y0, y1) (fractions of the image, top row first) that pass `keep`.
template <class F>
int CountPixels(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, glm::vec2 from, glm::vec2 to, F keep) {
    int count = 0;
    for (int y = int(from.y * size.y); y < int(to.y * size.y); ++y)
        for (int x = int(from.x * size.x); x < int(to.x * size.x); ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * size.x + x) * 4];
            count += keep(p[0], p[1], p[2]) ? 1 : 0;
        }
    return count;
}

// The bot plays 300 frames in the window: the arena, the sheep (its white wool near the
// middle, where the camera follows it) and the HUD's white text at the top all show.
TEST(AppWindow, BotMatchShowsTheArenaTheSheepAndTheHud) {
    const Screenshot shot("--bot --frames 300");
    ASSERT_TRUE(shot.Taken());
    const auto& [rgba, size] = shot;
    const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; };
    const auto grass = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };
    EXPECT_GT(CountPixels(rgba, size, {0, 0}, {1, 1}, grass), size.x * size.y / 10) << "no arena floor";
    EXPECT_GT(CountPixels(rgba, size, {0.3f, 0.3f}, {0.7f, 0.7f}, white), 50) << "no sheep near the middle";
    EXPECT_GT(CountPixels(rgba, size, {0, 0}, {0.5f, 0.1f}, white), 20) << "no HUD text at the top";
}

// --level in the window starts at that level's game screen, past the licence of a fresh
// install, which would otherwise cover the whole window.
TEST(AppWindow, ScreenshotOfALevelShowsItsArena) {
    const Screenshot shot("--level 5 --frames 20");
    ASSERT_TRUE(shot.Taken());
    const auto& [rgba, size] = shot;
    const auto grass = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };
    EXPECT_GT(CountPixels(rgba, size, {0, 0}, {1, 1}, grass), size.x * size.y / 10) << "no arena floor";
}

// No display named, or one that no server answers: the store is only opened once a display
// has answered, so neither run leaves one behind.
TEST(AppWindow, WithoutADisplayOneLineSuggestsHeadlessAndNothingIsStored) {
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4242"}) {
        SCOPED_TRACE(environment);
        TempDir dir;
        const auto data = dir.path() / "data";
        std::string err;
        const int code = RunSheep(std::string(environment) + " '" + SheepBinary().string() +
                                      "' --frames 3 --data-dir '" + data.string() + "'",
                                  dir.path() / "err.txt", err);
        EXPECT_EQ(code, 2);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(data / "settings.db"));
    }
}

// What the player hears of a whole level, as SDL's disk driver writes it (16-bit stereo):
// bites, deaths, the fanfare and the stars together never pass -1 dBFS.
TEST(AppWindow, ABotLevelThroughTheDiskDriverPeaksAtMostMinusOneDbfs) {
    TempDir dir;
    const auto mix = dir.path() / "mix.raw";
    std::string err;
    const int code = RunSheep("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mix.string() + "' '" +
                                  SheepBinary().string() + "' --level 5 --bot --frames 1100 --screenshot '" +
                                  (dir.path() / "shot.png").string() + "' --data-dir '" +
                                  (dir.path() / "data").string() + "'",
                              dir.path() / "err.txt", err);
    ASSERT_EQ(code, 0) << err;
    const auto read = engine::ReadFile(mix);
    ASSERT_TRUE(read) << read.error().Text();
    const std::string& bytes = *read;
    ASSERT_GT(bytes.size(), 44100u * 4 * 5) << "at least five seconds of sound: " << err;
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, &bytes[i], sizeof sample);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    constexpr int kMinusOneDbfs = 29205;  // 32768 * 10^(-1/20)
    EXPECT_LE(peak, kMinusOneDbfs);
    EXPECT_GT(peak, kMinusOneDbfs / 8) << "the match was heard";
}

}  // namespace
}  // namespace engine::testing
