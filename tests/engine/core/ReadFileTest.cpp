// Whole-file reads and writes: ReadFile tells each way a read fails apart (a caller words
// its own message from it) and reads what is there to its end; ReplaceFile's failure
// names the file and leaves the old one whole.
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace engine {
namespace {

using testing::TempDir;
using Fault = FileReadError::Fault;

// The stream is a temporary, so it is flushed and closed when the statement ends, and a caller may
// read the file straight after. Binary mode keeps the line ends as given.
void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ReadFile, GivesEveryByteOrSaysWhichStepFailed) {
    TempDir dir;
    // The length is passed because a string built from the literal alone would stop at the NUL and
    // hold only "a". The five bytes are a, NUL, b, CR and LF.
    const std::string withNul("a\0b\r\n", 5);
    Write(dir.path() / "bytes", withNul);
    Write(dir.path() / "empty", "");
    Write(dir.path() / "big", "12345");
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::uintmax_t maxBytes;
        // An empty string here is still a value: the file "empty" must read as success with no
        // bytes, not as a failure.
        std::optional<std::string> bytes;  ///< none: fails with `fault`
        Fault fault;
        const char* text;
    };
    const std::uintmax_t any = std::numeric_limits<std::uintmax_t>::max();
    // The cap is inclusive: the five bytes of "big" pass with a cap of 5 and are TooLarge with 4.
    // A path that goes through a plain file, "bytes/below", counts as Missing just like one
    // through an absent folder.
    const Case cases[] = {
        {"bytes", any, withNul, {}, ""},
        {"empty", any, "", {}, ""},
        {"big", 5, "12345", {}, ""},
        {"big", 4, std::nullopt, Fault::TooLarge, "is too large to read"},
        {"missing", any, std::nullopt, Fault::Missing, "no such file"},
        {"missing/below", any, std::nullopt, Fault::Missing, "no such file"},
        {"bytes/below", any, std::nullopt, Fault::Missing, "no such file"},
        {"folder", any, std::nullopt, Fault::Folder, "is a folder, not a file"},
        // Refused before it is opened: opening a pipe would wait for a writer.
        {"pipe", any, std::nullopt, Fault::NotAFile, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.path() / c.name;
        const Result<std::string, FileReadError> read = ReadFile(file, c.maxBytes);
        // Rows that succeed leave the loop here, so the empty fault and text they carry are not
        // compared with anything.
        if (c.bytes) {
            ASSERT_TRUE(read) << read.error().Text();
            EXPECT_EQ(*read, *c.bytes);
            continue;
        }
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().fault, c.fault);
        EXPECT_EQ(read.error().file, file);
        EXPECT_EQ(read.error().Text(), "'" + file.string() + "': " + c.text);
    }
}

TEST(ReadFile, ReadsToTheEndNotToTheSizeTheSystemTells) {
    // A kernel file tells a size of 0 and still has lines to give.
    const Result<std::string, FileReadError> status = ReadFile("/proc/self/status");
    ASSERT_TRUE(status) << status.error().Text();
    // A read that stopped at the reported size of 0 would succeed with an empty string, and only
    // this search would notice.
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

// Mode 0 does not keep root out, so the read goes through RunUnprivileged. The callback returns an
// empty string when all is as expected and otherwise words what went wrong, which the last line
// compares with "".
TEST(ReadFile, AFileItMayNotOpenSaysSoWithTheSystemsReason) {
    TempDir dir(testing::ChildTempRoot());
    const std::filesystem::path file = dir.path() / "secret";
    Write(file, "x");
    ::chmod(file.c_str(), 0);
    testing::GiveToChildUser(dir.path());
    std::string skip;
    const std::string fault = testing::RunUnprivileged(
        dir.path(),
        [&]() -> std::string {
            const Result<std::string, FileReadError> read = ReadFile(file);
            if (read) return "read a file it may not open";
            if (read.error().fault != Fault::CannotOpen) return "not CannotOpen: " + read.error().Text();
            if (read.error().Text() != "'" + file.string() + "': cannot be opened (Permission denied)")
                return "text: " + read.error().Text();
            return "";
        },
        skip);
    // This must come before the check of the fault, since a run that was skipped has proved
    // nothing.
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(fault, "");
}

TEST(ReplaceFile, WritesAWholeFileOrNamesTheFileAndKeepsTheOldOne) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "data.bin";
    ASSERT_TRUE(ReplaceFile(file, "first"));
    ASSERT_TRUE(ReplaceFile(file, "second"));
    EXPECT_EQ(*ReadFile(file), "second");
    // The second write replaced an existing file, and the temporary name beside it must be gone
    // afterwards.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    const std::filesystem::path nowhere = dir.path() / "missing" / "data.bin";
    const Result<> failed = ReplaceFile(nowhere, "lost");
    ASSERT_FALSE(failed);
    // The error is expected to name the temporary path, because with the parent folder absent the
    // failure comes before there is anything to rename.
    EXPECT_NE(failed.error().find(nowhere.string() + ".tmp"), std::string::npos) << failed.error();

    // A folder in the way of the rename: the write is undone, the folder kept.
    std::filesystem::create_directory(dir.path() / "taken");
    // A folder inside the one in the way shows that its contents are kept too, not just its name.
    std::filesystem::create_directory(dir.path() / "taken" / "inside");
    const Result<> blocked = ReplaceFile(dir.path() / "taken", "bytes");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().find("cannot replace " + (dir.path() / "taken").string()), std::string::npos)
        << blocked.error();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken" / "inside"));
}

}  // namespace
}  // namespace engine
