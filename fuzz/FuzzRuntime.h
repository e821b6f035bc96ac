#pragma once
// What the fuzz targets share: one headless runtime for the whole run (every type
// registered, the project's assets, no data directory, so nothing is ever written),
// made on the first input, so each input costs only its own parse.
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       engine::Runtime& runtime = fuzz::SharedRuntime();
//       engine::ScopedLogCapture quiet;   // the loaders' complaints stay off stderr
//       Load(fuzz::Text(data, size));
//       return 0;
//   }

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {
class Runtime;
}

namespace fuzz {

engine::Runtime& SharedRuntime();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
