#pragma once
// NavMeshBaking: the authoring step behind `sheep --bake-navmesh Level-N` (and the end
// of --generate-environment). Loads the scene alone, builds the navmesh its sources make
// and writes it next to the scene file (scenes/Level-N.navmesh) with the hash of those
// sources, so a level load takes it instead of building while the sources match. The
// benchmark scene, built in code, bakes the same way (scenes/BenchArena.navmesh).
//
//   int code = app::BakeNavMesh("Level-3", {}, std::cout, std::cerr);
//
// Call after the types are registered.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

/// What a scene with no walkable NavMeshSource means: an error, or nothing to bake.
enum class NoWalkableSource { Fails, Skipped };

/// 0 when the file was written (or skipped), 1 (with one message on `err`) when not.
/// `assetRoot` empty: the runtime's default asset root.
int BakeNavMesh(const std::string& sceneName, const std::filesystem::path& assetRoot, std::ostream& out,
                std::ostream& err, NoWalkableSource noWalkable = NoWalkableSource::Fails);

}  // namespace app
