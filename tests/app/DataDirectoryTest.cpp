/*
 * Checks where the game's data directory ends up: the default folder under XDG_DATA_HOME, a
 * requested folder, or an error when a file occupies the path. The tests use temporary folders,
 * and a small guard swaps the environment variable and puts it back.
 */
#include "app/DataDirectory.h"

#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace app {
namespace {

using engine::testing::TempDir;

// Points XDG_DATA_HOME at a folder for one test; SDL's preference folder follows it too.
class DataHome {
public:
    explicit DataHome(const std::filesystem::path& dir) {
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) _old = old;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~DataHome() {
        if (_old) setenv("XDG_DATA_HOME", _old->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    // Empty when the variable was not set at all, which the destructor restores by unsetting it.
    std::optional<std::string> _old;
};

TEST(DataDirectory, DefaultsToTheDesktopFolderOrTheAppsPreferenceFolder) {
    TempDir home;
    // Declared after home, so the variable is restored before the folder goes.
    DataHome env(home.path());
    for (DataDirectoryDefault fallback : {DataDirectoryDefault::Desktop, DataDirectoryDefault::Phone}) {
        const auto dir = PrepareDataDirectory("", fallback);
        ASSERT_TRUE(dir) << dir.error();
        // On Linux SDL_GetPrefPath gives the same folder (with a trailing slash).
        EXPECT_TRUE(std::filesystem::equivalent(*dir, home.path() / "sheep")) << dir->string();
    }
}

TEST(DataDirectory, TheRequestedFolderWinsAndIsCreated) {
    TempDir root;
    // Neither "a" nor "a/b" exists yet, so missing parents must be created as well.
    const auto dir = PrepareDataDirectory((root.path() / "a/b").string(), DataDirectoryDefault::Phone);
    ASSERT_TRUE(dir) << dir.error();
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "a/b"));
}

TEST(DataDirectory, AFileInTheWayIsNamed) {
    TempDir root;
    const auto file = root.path() / "taken";
    std::ofstream(file) << "x";
    const auto dir = PrepareDataDirectory(file.string());
    ASSERT_FALSE(dir);
    EXPECT_NE(dir.error().find(file.string()), std::string::npos) << dir.error();
}

}  // namespace
}  // namespace app
