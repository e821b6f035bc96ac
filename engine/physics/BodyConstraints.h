#pragma once
// BodyConstraints: axes of a Body that the simulation may not move or turn, as flags.
//
//   body.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);  // stays upright
//
// Authored as a name ("FreezeRotation"), a list of names (["FreezeRotationX",
// "FreezeRotationZ"]) or the integer of the flags.
#include <cstdint>

namespace engine {

enum class BodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(BodyConstraints set, BodyConstraints flag) { return (set & flag) == flag; }

}  // namespace engine
