/*
 * Folds raw bytes into a running hash, so the order of Add calls changes the result.
 */
#include "engine/core/StateHasher.h"

#include <cstring>

namespace engine {

void StateHasher::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        _hash ^= bytes[i];
        _hash *= 1099511628211ull;
    }
}

void StateHasher::Add(float v) {
    // Looks idle, but -0 compares equal to 0 and has other bits.
    if (v == 0.0f) v = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    AddBytes(&bits, sizeof bits);
}

}  // namespace engine
