/*
 * The owner writes with relaxed loads of its own counters and publishes with release stores, which
 * pair with the acquire loads in ChunkCount and Chunk. Chunks are freed only in the destructor, so
 * a view stays valid until then.
 */
#include "engine/core/ChunkedText.h"

#include <cstring>

namespace engine {

ChunkedText::~ChunkedText() {
    for (char* chunk : _chunks) delete[] chunk;
}

bool ChunkedText::Append(std::string_view text) {
    if (text.size() > kChunkSize) return false;
    std::size_t count = _count.load(std::memory_order_relaxed);
    // An append is not split: with 262,140 bytes used, 10 more open a new chunk and the last 4
    // stay unused.
    if (count == 0 || _used[count - 1].load(std::memory_order_relaxed) + text.size() > kChunkSize) {
        if (count == kMaxChunks) {
            _truncated.store(true, std::memory_order_relaxed);
            return false;
        }
        _chunks[count] = new char[kChunkSize];
        _used[count].store(0, std::memory_order_relaxed);
        // Stored last, so a reader that sees the new count also sees the chunk's pointer.
        _count.store(++count, std::memory_order_release);
    }
    auto& used = _used[count - 1];
    const std::size_t at = used.load(std::memory_order_relaxed);
    std::memcpy(_chunks[count - 1] + at, text.data(), text.size());
    // Published after the bytes: a reader never sees a part of this append.
    used.store(at + text.size(), std::memory_order_release);
    return true;
}

std::string_view ChunkedText::Chunk(std::size_t index) const {
    if (index >= ChunkCount()) return {};
    return {_chunks[index], _used[index].load(std::memory_order_acquire)};
}

std::size_t ChunkedText::Size() const {
    std::size_t size = 0;
    for (std::size_t i = 0; i < ChunkCount(); ++i) size += Chunk(i).size();
    return size;
}

}  // namespace engine
