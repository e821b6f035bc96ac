#pragma once
// Inverse trigonometric functions that give the same bits on every CPU.
//
//   float heading = engine::PortableAtan2(dir.x, dir.z);   // radians, as std::atan2
//
// The C library's atan2f, asinf and acosf round differently in the last bit on x86-64
// and arm64 (glibc's are built with fused multiply-adds on one and not the other), which
// was enough to part a seeded match between them. These work in double with only
// additions, multiplications, divisions and square roots, which IEEE 754 rounds exactly
// alike everywhere, and round once to float at the end: within one unit in the last
// place of the true value, and almost always the correctly rounded float itself.
// Every call in the program, ours and the physics and navigation libraries', reaches
// them: sheep_math links with atan2f, asinf and acosf wrapped (see CMakeLists.txt).
namespace engine {

/// The angle of (x, y) in radians, in [-pi, pi]; the special cases of std::atan2.
float PortableAtan2(float y, float x);
/// Radians in [-pi/2, pi/2]; NaN outside [-1, 1].
float PortableAsin(float x);
/// Radians in [0, pi]; NaN outside [-1, 1].
float PortableAcos(float x);

}  // namespace engine
