#include "engine/store/SqliteJournal.h"

#include "engine/core/AsideName.h"
#include "engine/core/ReadFile.h"
#include "engine/store/SqliteDatabase.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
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

// What SQLite's recovery makes of a log: its header, and the frames up to the last commit
// it replays.
struct WalScan {
    std::optional<WalHeader> header;
    std::string problem;     ///< a bad header, or a bad frame with commits after it
    std::uint32_t kept = 0;  ///< frames up to the last commit replayed
};

WalScan ScanJournal(const std::string& wal) {
    WalScan scan;
    if (wal.size() < kWalHeaderSize) return scan;  // no whole frame: nothing committed
    const auto* bytes = reinterpret_cast<const unsigned char*>(wal.data());
    const Result<WalHeader> header = ReadHeader(bytes);
    if (!header) {
        // Too short for a frame of the smallest page: no commit can be in it.
        if (wal.size() >= kWalHeaderSize + kFrameHeaderSize + kSmallestPage) scan.problem = header.error();
        return scan;
    }
    scan.header = *header;
    // Frames count while each one's salts and running checksum hold; SQLite stops at the
    // first that fails. A later frame of this log (its salts) that ends a commit was lost.
    const std::size_t frameSize = kFrameHeaderSize + header->pageSize;
    Checksum sum = header->sum;
    std::string broken;
    for (std::uint32_t index = 1, offset = kWalHeaderSize; offset + frameSize <= wal.size();
         ++index, offset += frameSize) {
        const unsigned char* frame = bytes + offset;
        const bool ours = BigEndian(frame + 8) == header->salt1 && BigEndian(frame + 12) == header->salt2;
        const bool commit = BigEndian(frame + 4) != 0;
        if (!broken.empty()) {
            if (!(ours && commit)) continue;
            scan.problem = broken;
            return scan;
        }
        sum = Sum(sum, frame, 8, header->bigEndianWords);
        sum = Sum(sum, frame + kFrameHeaderSize, header->pageSize, header->bigEndianWords);
        const bool valid = ours && BigEndian(frame) != 0 &&
                           sum == Checksum{BigEndian(frame + 16), BigEndian(frame + 20)};
        if (!valid) broken = fmt::format("frame {} fails its checksum, with commits after it", index);
        else if (commit)
            scan.kept = index;
    }
    return scan;
}

// The log's index (`-shm`, SQLite's wal-index) as its last writer left it: the header's
// first copy, in the writer's byte order, when both copies agree and its checksum holds.
struct WalIndex {
    std::uint32_t frames = 0;  ///< committed frames of the log (mxFrame)
    std::uint32_t salt1 = 0;
    std::uint32_t salt2 = 0;
};

constexpr std::size_t kIndexHeaderSize = 48;

std::uint32_t Native(const unsigned char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::optional<WalIndex> ReadIndex(const std::filesystem::path& shm) {
    // Both copies of the header; the index of a small log is 32 KiB.
    const Result<std::string, FileReadError> index = ReadFile(shm, std::uintmax_t{1} << 30);
    if (!index || index->size() < 2 * kIndexHeaderSize) return std::nullopt;
    const auto* h = reinterpret_cast<const unsigned char*>(index->data());
    // iVersion, isInit, and a checksum of the 40 bytes before it in native words.
    if (std::memcmp(h, h + kIndexHeaderSize, kIndexHeaderSize) != 0 || Native(h) != kFormatVersion || h[12] != 1)
        return std::nullopt;
    Checksum sum;
    for (std::size_t i = 0; i < 40; i += 8) {
        sum.s0 += Native(h + i) + sum.s1;
        sum.s1 += Native(h + i + 4) + sum.s0;
    }
    if (sum != Checksum{Native(h + 40), Native(h + 44)}) return std::nullopt;
    // The salts are the log header's bytes, copied as they stand.
    return WalIndex{.frames = Native(h + 16), .salt1 = BigEndian(h + 32), .salt2 = BigEndian(h + 36)};
}

}  // namespace

std::string DamagedJournal(const std::filesystem::path& path) {
    const Result<std::string, FileReadError> wal = ReadFile(path.string() + "-wal");
    if (!wal) return {};
    const WalScan scan = ScanJournal(*wal);
    if (!scan.problem.empty()) return scan.problem;
    // The index still counts the commits of a killed writer: a log that holds fewer was
    // cut (a torn save lies past them and is not counted).
    const std::optional<WalIndex> index = ReadIndex(path.string() + "-shm");
    if (index && index->frames > scan.kept &&
        (!scan.header || (scan.header->salt1 == index->salt1 && scan.header->salt2 == index->salt2)))
        return fmt::format("its index lists {} committed frames, it holds {}: it was cut", index->frames, scan.kept);
    // SQLite drops a log beside an empty database file whole.
    std::error_code error;
    if (scan.kept > 0 && std::filesystem::file_size(path, error) == 0 && !error)
        return fmt::format("the database is empty beside {} committed frames", scan.kept);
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
        if (error)
            notices.push_back(
                fmt::format("'{}' is not a file and cannot be moved aside: {}", file.string(), error.message()));
        else
            notices.push_back(fmt::format("'{}' is not a file; moved it to '{}'", file.string(), target));
    }
    if (HasDamagedHeader(path)) return notices;
    const std::string damage = DamagedJournal(path);
    if (damage.empty()) return notices;
    const Result<fs::path, std::error_code> copy = CopyDatabaseAside(path);
    if (!copy)
        notices.push_back(
            fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, and it "
                        "cannot be copied aside: {}",
                        path.string(), damage, copy.error().message()));
    else
        notices.push_back(
            fmt::format("'{}-wal' is damaged ({}); only what comes before the damage is read, a copy "
                        "of the database and its journal is kept as '{}' and '{}-wal'",
                        path.string(), damage, copy->string(), copy->string()));
    return notices;
}

}  // namespace engine
