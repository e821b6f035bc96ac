/*
 * Draws random bytes from the system and shapes them into hex text or a fraction.
 */
#include "engine/device/SecureRandom.h"

#include "engine/core/HexText.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {

std::string SecureRandom::Hex(int byteCount) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(byteCount));
    arc4random_buf(bytes.data(), bytes.size());
    return HexText(bytes);
}

double SecureRandom::Unit() {
    std::uint64_t bits = 0;
    arc4random_buf(&bits, sizeof bits);
    // A double holds 53 bits exactly, so the largest result is (2^53 - 1) / 2^53, still below 1.
    return static_cast<double>(bits >> 11) / static_cast<double>(std::uint64_t{1} << 53);
}

}  // namespace engine
