#pragma once
// BenchArenaScene: the fixed benchmark scene "BenchArena", built in code: a walled
// 30 x 30 m floor, 26 box obstacles, a ball pushed toward random targets and eight
// kinematic capsules chasing it on the navmesh (or as many as asked, for the scaling
// benchmarks). No game components, no UI.
//
//   scenes::RegisterBenchArena(runtime);            // once, after the runtime exists
//   runtime.scenes().LoadSceneNow("BenchArena");    // navmesh built at load
//   BenchArenaDriver* driver = scenes::FindBenchArenaDriver(runtime);
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "scenes/bencharena/BenchArenaLayout.h"

#include <string>

namespace engine {
class Runtime;
}

namespace scenes {

class BenchArenaDriver;

inline constexpr const char* kBenchArenaSceneName = "BenchArena";

/// Registers the scene's builder under kBenchArenaSceneName, with `chasers` chasers.
void RegisterBenchArena(engine::Runtime& runtime, int chasers = BenchArenaLayout::kChaserCount);
/// Fills `scene` (not yet live) with the arena; sets gravity and the navmesh's agent
/// radius on `runtime`'s services.
void BuildBenchArena(engine::Runtime& runtime, engine::Scene& scene, int chasers = BenchArenaLayout::kChaserCount);
/// How the arena's navmesh is built, on our runtime and in the bare-library benchmark.
engine::NavBuildSettings BenchArenaNavSettings();
/// The driver of the loaded scene; null when it is not loaded.
BenchArenaDriver* FindBenchArenaDriver(engine::Runtime& runtime);

}  // namespace scenes
