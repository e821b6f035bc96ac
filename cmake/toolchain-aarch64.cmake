# Cross build for 64-bit ARM (phones) with Debian's aarch64 g++, against the arm64 sysroot
# that `scripts/setup --arm64` unpacks; tests and gtest discovery run under qemu-aarch64.
#   cmake -B build-arm64 --toolchain cmake/toolchain-aarch64.cmake [-DSHEEP_ARM64_SYSROOT=DIR]
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# A path beside this file, so try_compile's inner projects (which read this file again
# without the cache) find the same sysroot.
if(NOT SHEEP_ARM64_SYSROOT)
  set(SHEEP_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-arm64/sysroot")
endif()
get_filename_component(SHEEP_ARM64_SYSROOT "${SHEEP_ARM64_SYSROOT}" ABSOLUTE)
set(SHEEP_ARM64_SYSROOT "${SHEEP_ARM64_SYSROOT}" CACHE PATH "arm64 sysroot (scripts/setup --arm64 DIR)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SHEEP_ARM64_SYSROOT)
if(NOT EXISTS "${SHEEP_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 sysroot at ${SHEEP_ARM64_SYSROOT}: run scripts/setup --arm64 ${SHEEP_ARM64_SYSROOT}")
endif()
set(CMAKE_SYSROOT "${SHEEP_ARM64_SYSROOT}")

# Libraries, headers and CMake packages from the sysroot only; programs (python3, the
# build tools) from the machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

# -L: the program's loader and shared libraries come from the sysroot; any other
# absolute path a program opens falls through to the machine's.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${CMAKE_SYSROOT}")
