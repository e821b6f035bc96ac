// The linker's --wrap targets (see CMakeLists.txt): every reference to the C library's
// atan2f, asinf and acosf in the program, ours or a library's, arrives here instead.
#include "engine/math/PortableMath.h"

extern "C" {
float __wrap_atan2f(float y, float x) { return engine::PortableAtan2(y, x); }
float __wrap_asinf(float x) { return engine::PortableAsin(x); }
float __wrap_acosf(float x) { return engine::PortableAcos(x); }
}
