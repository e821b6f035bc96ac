/*
 * Prints a folder's saved settings through DumpSettings and checks its status: 0 when the settings
 * were printed or there is no store, 1 when the file is not a settings store. The dump must leave
 * the folder as it was in both the missing and the bad case.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsDump.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

using testing::TempDir;

TEST(SettingsDump, PrintsEveryKeyAsOneJsonObjectALineInKeyOrder) {
    TempDir dir;
    {
        // Leaving this block destroys the store, which saves its pending values before the dump
        // reads them.
        SettingsStore store(dir.path());
        store.SetInt("current_level", 3);
        store.SetFloat("ratio", 0.5f);
        store.SetString("name", "say \"hi\"\n");
    }
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path(), out), 0);
    // The order follows the keys, not the calls: name was set last but comes before ratio.
    EXPECT_EQ(out.str(),
              "{\"key\": \"current_level\", \"type\": \"int\", \"value\": 3}\n"
              "{\"key\": \"name\", \"type\": \"string\", \"value\": \"say \\\"hi\\\"\\n\"}\n"
              "{\"key\": \"ratio\", \"type\": \"float\", \"value\": 0.5}\n");
}

TEST(SettingsDump, MissingStorePrintsNothingAndCreatesNothing) {
    TempDir dir;
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path() / "never", out), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "never"));
}

TEST(SettingsDump, BadFileFailsAndIsLeftInPlace) {
    TempDir dir;
    std::ofstream(dir.path() / "settings.db") << "not a database, but long enough to have a header of sorts....";
    ScopedLogCapture log;
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path(), out), 1);
    EXPECT_TRUE(log.Contains("is not a settings store", LogLevel::Error));
    EXPECT_EQ(out.str(), "");
    // Counts the folder's entries: the bad file is neither renamed nor joined by a new one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace engine
