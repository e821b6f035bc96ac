#include "engine/device/SecureRandom.h"

#include "engine/core/HexText.h"

#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

void Fill(unsigned char* bytes, int count) {
    if (RAND_bytes(bytes, count) != 1) throw std::runtime_error("random: the system random source failed");
}

}  // namespace

std::string SecureRandom::Hex(int byteCount) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(byteCount));
    Fill(bytes.data(), byteCount);
    return HexText(bytes);
}

double SecureRandom::Unit() {
    std::uint64_t bits = 0;
    Fill(reinterpret_cast<unsigned char*>(&bits), sizeof bits);
    return static_cast<double>(bits >> 11) / static_cast<double>(std::uint64_t{1} << 53);
}

}  // namespace engine
