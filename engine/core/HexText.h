#pragma once
// HexText: bytes as lower-case hex digits, two a byte, in the order given (a digest, a
// build id, random bytes made printable).
//
//   const std::string id = HexText(bytes);   // {0x0f, 0xa0} -> "0fa0"
#include <cstdint>
#include <span>
#include <string>

namespace engine {

std::string HexText(std::span<const std::uint8_t> bytes);

}  // namespace engine
