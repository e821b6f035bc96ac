#include "engine/store/SqliteJournal.h"

#include "engine/core/AsideName.h"
#include "engine/store/SqliteDatabase.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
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

// The header, or why SQLite would not take it.
std::optional<WalHeader> ReadHeader(const std::array<unsigned char, kWalHeaderSize>& bytes, std::string& problem) {
    const std::uint32_t magic = BigEndian(bytes.data());
    if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) {
        problem = "no journal header";
        return std::nullopt;
    }
    WalHeader header;
    header.bigEndianWords = magic == kMagicBigEndianSums;
    header.pageSize = BigEndian(bytes.data() + 8);
    const bool powerOfTwo = (header.pageSize & (header.pageSize - 1)) == 0;
    if (BigEndian(bytes.data() + 4) != kFormatVersion || !powerOfTwo || header.pageSize < kSmallestPage ||
        header.pageSize > kLargestPage) {
        problem = "a journal header of another format";
        return std::nullopt;
    }
    header.salt1 = BigEndian(bytes.data() + 16);
    header.salt2 = BigEndian(bytes.data() + 20);
    header.sum = Sum({}, bytes.data(), 24, header.bigEndianWords);
    if (header.sum != Checksum{BigEndian(bytes.data() + 24), BigEndian(bytes.data() + 28)}) {
        problem = "a journal header that fails its checksum";
        return std::nullopt;
    }
    return header;
}

}  // namespace

std::string DamagedJournal(const std::filesystem::path& path) {
    const std::filesystem::path wal = path.string() + "-wal";
    std::ifstream in(wal, std::ios::binary);
    if (!in) return {};
    std::array<unsigned char, kWalHeaderSize> headerBytes{};
    in.read(reinterpret_cast<char*>(headerBytes.data()), headerBytes.size());
    if (static_cast<std::size_t>(in.gcount()) < headerBytes.size()) return {};  // no whole frame: nothing committed
    std::string problem;
    const std::optional<WalHeader> header = ReadHeader(headerBytes, problem);
    if (!header) {
        std::error_code error;
        const auto size = std::filesystem::file_size(wal, error);
        // Too short for a frame of the smallest page: no commit can be in it.
        if (error || size < kWalHeaderSize + kFrameHeaderSize + kSmallestPage) return {};
        return problem;
    }
    // Frames count while each one's salts and running checksum hold; SQLite stops at the
    // first that fails. A later frame of this log (its salts) that ends a commit was lost.
    std::vector<unsigned char> frame(kFrameHeaderSize + header->pageSize);
    Checksum sum = header->sum;
    bool broken = false;
    for (std::size_t index = 1;; ++index) {
        in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        if (static_cast<std::size_t>(in.gcount()) < frame.size()) return {};
        const bool ours = BigEndian(frame.data() + 8) == header->salt1 && BigEndian(frame.data() + 12) == header->salt2;
        const bool commit = BigEndian(frame.data() + 4) != 0;
        if (broken) {
            if (ours && commit) return problem;
            continue;
        }
        sum = Sum(sum, frame.data(), 8, header->bigEndianWords);
        sum = Sum(sum, frame.data() + kFrameHeaderSize, header->pageSize, header->bigEndianWords);
        const bool valid = ours && BigEndian(frame.data()) != 0 &&
                           sum == Checksum{BigEndian(frame.data() + 16), BigEndian(frame.data() + 20)};
        if (!valid) {
            broken = true;
            problem = fmt::format("frame {} fails its checksum, with commits after it", index);
        }
    }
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
    std::error_code error;
    const fs::path copy = CopyDatabaseAside(path, error);
    if (copy.empty())
        notices.push_back(fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, and it "
                                      "cannot be copied aside: {}",
                                      path.string(), damage, error.message()));
    else
        notices.push_back(fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, a copy "
                                      "of the database and its journal is kept as '{}' and '{}-wal'",
                                      path.string(), damage, copy.string(), copy.string()));
    return notices;
}

}  // namespace engine
