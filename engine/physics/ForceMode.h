#pragma once
// ForceMode: how Body::AddForce / AddTorque (and the 2D body) read their argument.
//
//   body.AddForce(dash, ForceMode::Force);          // newtons, acts over this one step
//   body.AddForce(knockBack, ForceMode::Impulse);   // newton-seconds, at once
//
// Force and Acceleration act over the next physics step (then they are cleared);
// Impulse and VelocityChange change the velocity at once.
#include <cstdint>

namespace engine {

enum class ForceMode : std::uint8_t {
    Force,           ///< newtons (mass matters)
    Acceleration,    ///< metres per second squared (mass ignored)
    Impulse,         ///< newton-seconds (mass matters)
    VelocityChange,  ///< metres per second (mass ignored)
};

}  // namespace engine
