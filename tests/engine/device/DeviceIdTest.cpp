/*
 * Checks how a device identifier of 32 lowercase hex digits is made, stored as a file in a data
 * directory and read back by later loads. Each test prepares a temporary directory, calls
 * LoadOrCreate on it as one run of the game would, and calls it again to see whether the
 * identifier lasted. The prepared obstacles are a cleared settings store, malformed text, a file
 * without permissions, a full disk and a directory under the file's name. Where a fault should be
 * reported, a log capture opened before the call checks the warning.
 */
#include "engine/core/Log.h"
#include "engine/device/DeviceId.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/Unprivileged.h"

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
        // The settings store saves into the same directory after deleting everything; the
        // identifier must not go with it.
        SettingsStore store(dir.path());
        store.SetInt("coins", 3);
        store.DeleteAll();
        store.Save();
    }
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), first);
    TempDir other;
    EXPECT_NE(DeviceId::LoadOrCreate(other.path()), first);
}

TEST(DeviceId, MalformedFileIsReplaced) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir.path() / DeviceId::kFileName) << "not an id\n";
    const std::string id = DeviceId::LoadOrCreate(dir.path());
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), id);
}

// A file the game may not read is said to be so, not malformed.
TEST(DeviceId, UnreadableFileIsToldAsUnreadable) {
    TempDir dir(ChildTempRoot());
    const std::string first = DeviceId::LoadOrCreate(dir.path());
    GiveToChildUser(dir.path());
    // Root can read a file whatever its permission bits say, so the load has to run as an ordinary
    // user for this to have an effect.
    std::filesystem::permissions(dir.path() / DeviceId::kFileName, std::filesystem::perms::none);
    std::string skip;
    // The callback answers with an empty string when all is well and otherwise with the fault,
    // which is compared outside, in the test itself. A reason left in `skip` means the check could
    // not be made.
    const std::string fault = RunUnprivileged(
        dir.path(),
        [&]() -> std::string {
            ScopedLogCapture log;
            const std::string id = DeviceId::LoadOrCreate(dir.path());
            if (!log.Contains("cannot be opened (Permission denied)", LogLevel::Warning)) return "not told unreadable";
            if (log.Contains("malformed")) return "told malformed";
            return id == first ? "the unreadable identifier was read" : "";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(fault, "");
}

// A full disk (ENOSPC from /dev/full behind the temp file): the identifier lasts this
// run, nothing half-written is left, and the next run keeps its own.
TEST(DeviceId, FullDiskLeavesNoFileAndTheNextRunKeepsItsIdentifier) {
    TempDir dir;
    const auto temp = dir.path() / (std::string(DeviceId::kFileName) + ".tmp");
    // Writing to the temp name follows the link, so opening succeeds and the write itself fails
    // with ENOSPC.
    std::filesystem::create_symlink("/dev/full", temp);
    {
        ScopedLogCapture log;
        EXPECT_TRUE(std::regex_match(DeviceId::LoadOrCreate(dir.path()), std::regex("[0-9a-f]{32}")));
        EXPECT_TRUE(log.Contains("cannot write the device id file", LogLevel::Warning));
    }
    // symlink_status looks at the link itself, so a link left behind is noticed whatever it points
    // to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / DeviceId::kFileName));
    // With the link gone this load can write its file, and the one after it must read the same
    // identifier.
    const std::string id = DeviceId::LoadOrCreate(dir.path());
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), id);
}

TEST(DeviceId, DirectoryInItsPlaceIsMovedAsideAndTheNewIdentifierKept) {
    TempDir dir;
    // The inner directory makes it non-empty, so a plain remove or a rename of a file over it
    // would fail.
    std::filesystem::create_directories(dir.path() / DeviceId::kFileName / "inner");
    std::string id;
    {
        ScopedLogCapture log;
        id = DeviceId::LoadOrCreate(dir.path());
        EXPECT_TRUE(log.Contains("is not a file; moved it to", LogLevel::Warning));
    }
    // A fresh capture, so the warning from the first load does not count against this one.
    ScopedLogCapture log;
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()), id);
    EXPECT_TRUE(log.Lines().empty()) << "the next run is clean";
}

}  // namespace
}  // namespace engine::testing
