/*
 * Checks that the device id is 32 lowercase hex digits, made on the first call for a folder and
 * read back from its own file there on later calls.
 */
#include "engine/platform/DeviceId.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace engine::testing {
namespace {

TEST(DeviceId, MadeOnceAndKeptAcrossRunsAndStoreClears) {
    TempDir dir;
    const std::string first = DeviceId::LoadOrCreate(dir.path());
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}")));
    {
        SettingsStore store(dir.path());
        store.SetInt("coins", 3);
        // Empties the settings in the same folder; the id must not be among them.
        store.DeleteAll();
        store.Save();
    }
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), first);
    TempDir other;
    EXPECT_NE(DeviceId::LoadOrCreate(other.path()), first);
}

TEST(DeviceId, MalformedFileIsReplaced) {
    TempDir dir;
    std::ofstream(dir.path() / DeviceId::kFileName) << "not an id\n";
    const std::string id = DeviceId::LoadOrCreate(dir.path());
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
    // The same id again shows that the replacement was written to disk, not just returned.
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), id);
}

}  // namespace
}  // namespace engine::testing
