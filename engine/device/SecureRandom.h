#pragma once
// SecureRandom: unpredictable bytes from the operating system (arc4random_buf, which
// glibc and Android's C library both draw from the kernel's generator and which cannot
// fail), for identifiers that must differ between installs. The engine's seeded Random
// is fixed per run and must never be used for these.
//
//   std::string id = SecureRandom::Hex(16);   // 32 lower-case hex digits
#include <string>

namespace engine {

class SecureRandom {
public:
    /// `byteCount` random bytes as 2 * byteCount lower-case hex digits.
    static std::string Hex(int byteCount);
    /// Uniform in [0, 1); for jitter, where quality matters little but seeding per run does.
    static double Unit();
};

}  // namespace engine
