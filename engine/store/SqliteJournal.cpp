#include "engine/store/SqliteJournal.h"

#include "engine/core/AsideName.h"
#include "engine/core/ReadFile.h"
#include "engine/store/SqliteDatabase.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The write-ahead log's layout (SQLite's file format, "WAL file format"): a 32-byte
// header of big-endian words, then frames of a 24-byte header and one page each.
constexpr std::size_t kWalHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr std::uint32_t kSmallestPage = 512;
constexpr std::uint32_t kLargestPage = 65536;

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t LittleEndian(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

struct Checksum {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's running sum over 8-byte steps, in the word order the magic number chose.
Checksum Sum(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t x0 = bigEndianWords ? BigEndian(data + i) : LittleEndian(data + i);
        const std::uint32_t x1 = bigEndianWords ? BigEndian(data + i + 4) : LittleEndian(data + i + 4);
        sum.s0 += x0 + sum.s1;
        sum.s1 += x1 + sum.s0;
    }
    return sum;
}

struct WalHeader {
    bool bigEndianWords = false;
    std::uint32_t pageSize = 0;
    std::uint32_t salt1 = 0;
    std::uint32_t salt2 = 0;
    Checksum sum;
};

// The header in the log's first kWalHeaderSize `bytes`, or why SQLite would not take it.
Result<WalHeader> ReadHeader(const unsigned char* bytes) {
    const std::uint32_t magic = BigEndian(bytes);
    if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) return Failure("no journal header");
    WalHeader header;
    header.bigEndianWords = magic == kMagicBigEndianSums;
    header.pageSize = BigEndian(bytes + 8);
    const bool powerOfTwo = (header.pageSize & (header.pageSize - 1)) == 0;
    if (BigEndian(bytes + 4) != kFormatVersion || !powerOfTwo || header.pageSize < kSmallestPage ||
        header.pageSize > kLargestPage)
        return Failure("a journal header of another format");
    header.salt1 = BigEndian(bytes + 16);
    header.salt2 = BigEndian(bytes + 20);
    header.sum = Sum({}, bytes, 24, header.bigEndianWords);
    if (header.sum != Checksum{BigEndian(bytes + 24), BigEndian(bytes + 28)})
        return Failure("a journal header that fails its checksum");
    return header;
}

}  // namespace

std::string DamagedJournal(const std::filesystem::path& path) {
    const Result<std::string, FileReadError> wal = ReadFile(path.string() + "-wal");
    if (!wal || wal->size() < kWalHeaderSize) return {};  // no whole frame: nothing committed
    const auto* bytes = reinterpret_cast<const unsigned char*>(wal->data());
    const Result<WalHeader> header = ReadHeader(bytes);
    if (!header) {
        // Too short for a frame of the smallest page: no commit can be in it.
        if (wal->size() < kWalHeaderSize + kFrameHeaderSize + kSmallestPage) return {};
        return header.error();
    }
    // Frames count while each one's salts and running checksum hold; SQLite stops at the
    // first that fails. A later frame of this log (its salts) that ends a commit was lost.
    const std::size_t frameSize = kFrameHeaderSize + header->pageSize;
    Checksum sum = header->sum;
    bool broken = false;
    std::string problem;
    for (std::size_t index = 1, offset = kWalHeaderSize; offset + frameSize <= wal->size(); ++index, offset += frameSize) {
        const unsigned char* frame = bytes + offset;
        const bool ours = BigEndian(frame + 8) == header->salt1 && BigEndian(frame + 12) == header->salt2;
        const bool commit = BigEndian(frame + 4) != 0;
        if (broken) {
            if (ours && commit) return problem;
            continue;
        }
        sum = Sum(sum, frame, 8, header->bigEndianWords);
        sum = Sum(sum, frame + kFrameHeaderSize, header->pageSize, header->bigEndianWords);
        const bool valid = ours && BigEndian(frame) != 0 && sum == Checksum{BigEndian(frame + 16), BigEndian(frame + 20)};
        if (!valid) {
            broken = true;
            problem = fmt::format("frame {} fails its checksum, with commits after it", index);
        }
    }
    return {};
}

std::vector<std::string> PrepareDatabaseFiles(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> notices;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = path.string() + suffix;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(file, error)) || fs::is_regular_file(file, error)) continue;
        const std::string target = AsideName(file);
        fs::rename(file, target, error);
        if (error) notices.push_back(fmt::format("'{}' is not a file and cannot be moved aside: {}", file.string(), error.message()));
        else notices.push_back(fmt::format("'{}' is not a file; moved it to '{}'", file.string(), target));
    }
    if (HasDamagedHeader(path)) return notices;
    const std::string damage = DamagedJournal(path);
    if (damage.empty()) return notices;
    const Result<fs::path, std::error_code> copy = CopyDatabaseAside(path);
    if (!copy)
        notices.push_back(fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, and it "
                                      "cannot be copied aside: {}",
                                      path.string(), damage, copy.error().message()));
    else
        notices.push_back(fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, a copy "
                                      "of the database and its journal is kept as '{}' and '{}-wal'",
                                      path.string(), damage, copy->string(), copy->string()));
    return notices;
}

}  // namespace engine
