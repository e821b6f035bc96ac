#pragma once
// LoadedModules: where each loaded ELF module (the program, its shared libraries, those
// opened later) sits in memory, so a signal handler can turn an address into module +
// offset without asking the dynamic loader (which takes a lock). Refresh() reads the
// loader's list (normal context only); Find() is safe in a signal handler. Two tables
// take turns, so a reader sees a whole one unless two refreshes pass while it reads.
//
//   LoadedModules::Refresh();                       // at start, and after a library loads
//   if (auto m = LoadedModules::Find(pc)) ... m->name, pc - m->bias
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LoadedModule {
    char name[256];        ///< the file's path, "" for the program on some loaders
    std::uintptr_t start;  ///< lowest mapped address of its loadable segments
    std::uintptr_t end;
    std::uintptr_t bias;  ///< load bias: file address = address - bias
    std::uint8_t buildId[20];
    std::uint8_t buildIdSize;
};

class LoadedModules {
public:
    static constexpr std::size_t kMaxModules = 256;

    static void Refresh();
    /// The module holding `address`, or null (a JIT page, a module loaded since Refresh).
    static const LoadedModule* Find(std::uintptr_t address);
    /// The module this code is built into: the program on the desktop, the app's
    /// library on a phone; null before Refresh.
    static const LoadedModule* Own();
};

/// The module's build id in hex digits; "" for none (or a null module).
std::string BuildIdText(const LoadedModule* module);

/// The last part of a path ("libc.so.6" of "/lib/x86_64-linux-gnu/libc.so.6").
std::string_view BaseName(std::string_view path);

}  // namespace engine
