// Both asset readers read the same files the same way: whole, byte for byte, and with
// an error that names the file when there is nothing to read.
#include "engine/platform/FolderAssetReader.h"
#include "engine/platform/SdlAssetReader.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace engine::testing {
namespace {

// Pairs a reader with a label, so a failed check shows which implementation it came from.
struct Reader {
    const char* name;
    std::shared_ptr<const AssetReader> reader;
};

std::vector<Reader> Readers() {
    return {{"folder", std::make_shared<FolderAssetReader>()}, {"sdl", std::make_shared<SdlAssetReader>()}};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps line endings as given, and the temporary stream closes the file before the
    // next statement reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AssetReader, ReadsWholeFilesByteForByte) {
    TempDir dir;
    std::string big(100000, '\0');
    // The pattern repeats every 251 bytes (0, 138, 25, ...), which does not divide a power of two,
    // so a lost or repeated block of 4096 bytes, say, would shift the data and show up.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7919 % 251);
    // The PNG bytes need an explicit length of 10, since a plain C string would end at the first
    // zero byte. The empty file must read as a success with no bytes, not as an error.
    const std::pair<const char*, std::string> files[] = {
        {"empty.json", ""},
        {"text.json", "{\"a\": \"Уровень\"}\n"},
        {"bytes.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"big.bin", big},  // larger than one read chunk
    };
    for (const auto& [name, bytes] : files) Write(dir.path() / name, bytes);
    for (const Reader& r : Readers())
        for (const auto& [name, bytes] : files) {
            const auto read = r.reader->Read(dir.path() / name);
            ASSERT_TRUE(read) << r.name << " " << name << ": " << read.error();
            EXPECT_EQ(*read, bytes) << r.name << " " << name;
            EXPECT_TRUE(r.reader->Exists(dir.path() / name)) << r.name << " " << name;
        }
}

TEST(AssetReader, AMissingFileOrAFolderIsAnErrorNamingIt) {
    TempDir dir;
    const auto missing = dir.path() / "scenes" / "Nowhere.json";
    std::filesystem::create_directories(dir.path() / "sprites");
    for (const Reader& r : Readers()) {
        // Appending "" leaves a trailing separator, so the second path clearly names a folder, and
        // the error has to repeat it in that form.
        for (const auto& path : {missing, dir.path() / "sprites" / ""}) {
            const auto read = r.reader->Read(path);
            ASSERT_FALSE(read) << r.name << " " << path;
            EXPECT_NE(read.error().find(path.string()), std::string::npos) << r.name << ": " << read.error();
        }
        EXPECT_FALSE(r.reader->Exists(missing)) << r.name;
    }
}

}  // namespace
}  // namespace engine::testing
