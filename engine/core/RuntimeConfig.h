#pragma once
// RuntimeConfig: what a runtime is made with. A header of its own, so code that only
// makes or describes runtimes (the apps' set-up, the test fixture) need not see Runtime.
//
//   auto runtime = std::make_unique<Runtime>(RuntimeConfig{.dataDir = dir, .seed = 7});
#include <cstdint>
#include <filesystem>

namespace engine {

struct RuntimeConfig {
    std::filesystem::path assetRoot{};  ///< empty: DefaultAssetRoot()
    std::filesystem::path dataDir{};    ///< where the game keeps its files; empty: none kept
    std::uint32_t seed = 0;
    /// Seconds every frame lasts (headless runs and tests); 0 measures the real clock.
    float fixedFrameTime = 0.02f;
    bool headless = true;
};

/// SHEEP_ASSET_ROOT when set; else assets/ beside the executable (an installed game);
/// else the source tree's assets/ (a build).
std::filesystem::path DefaultAssetRoot();

}  // namespace engine
