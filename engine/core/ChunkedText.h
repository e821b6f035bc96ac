#pragma once
// ChunkedText: append-only text kept in fixed-size chunks, so that appending allocates
// only when a chunk fills (once per kChunkSize bytes) and never moves what is written,
// and a signal handler can read it while the owner appends (it sees whole appends only).
//
//   ChunkedText text;
//   text.Append("12 0 -1 3.5 7 1\n");
//   for (std::size_t i = 0; i < text.ChunkCount(); ++i) write(fd, ..., text.Chunk(i));
//
// Past kMaxChunks chunks an append is refused and truncated() turns true.
#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace engine {

class ChunkedText {
public:
    static constexpr std::size_t kChunkSize = 256 * 1024;
    static constexpr std::size_t kMaxChunks = 128;  ///< 32 MB at most

    ChunkedText() = default;
    ~ChunkedText();
    ChunkedText(const ChunkedText&) = delete;
    ChunkedText& operator=(const ChunkedText&) = delete;

    /// Appends `text` (at most kChunkSize bytes) whole into one chunk; false when full.
    bool Append(std::string_view text);

    /// Safe to call from a signal handler: no allocation, no lock.
    std::size_t ChunkCount() const { return _count.load(std::memory_order_acquire); }
    std::string_view Chunk(std::size_t index) const;
    std::size_t Size() const;
    bool truncated() const { return _truncated.load(std::memory_order_relaxed); }

private:
    std::array<char*, kMaxChunks> _chunks{};
    std::array<std::atomic<std::size_t>, kMaxChunks> _used{};
    std::atomic<std::size_t> _count{0};
    std::atomic<bool> _truncated{false};
};

}  // namespace engine
