/*
 * Bakes a scene's navmesh on a headless runtime of its own, made for this one call. Path, load,
 * bake and write follow in that order, and the first that fails puts its message on `err` and
 * returns 1. The write comes last, so a failed load or bake never reaches the existing file.
 */
#include "app/NavMeshBaking.h"

#include "app/RunSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationWorld.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <fmt/format.h>

#include <ostream>

namespace app {

int BakeNavMesh(const std::string& sceneName, const std::filesystem::path& assetRoot, std::ostream& out,
                std::ostream& err, NoWalkableSource noWalkable) {
    const auto runtime = RunSetup::MakeRuntime({.assetRoot = assetRoot, .headless = true});
    // The benchmark scene is built in code, not read from a file; its mesh is baked all the same.
    scenes::RegisterBenchArena(*runtime);
    auto& assets = engine::AssetDatabase::Of(*runtime);
    const std::string relative = engine::NavigationWorld::BakedNavMeshPath(sceneName);
    auto& navigation = engine::NavigationWorld::Of(*runtime);
    // Set before the load: a baked file that is already there must not stand in for a mesh built
    // from the scene's sources.
    navigation.SetReadsBakedMeshes(false);
    const engine::Result<std::filesystem::path> file = assets.Resolve(relative);
    const engine::Result<> loaded = file ? runtime->scenes().LoadSceneNow(sceneName) : engine::Failure(file.error());
    if (!loaded) {
        err << "bake-navmesh: " << loaded.error() << '\n';
        return 1;
    }
    // With Fails, a scene without a mesh goes on to Bake(), whose error becomes the message.
    if (noWalkable == NoWalkableSource::Skipped && !navigation.HasMesh()) {
        out << fmt::format("{}: no walkable navmesh source, nothing baked\n", relative);
        return 0;
    }
    const engine::Result<engine::BakedNavMesh> baked = navigation.Bake();
    if (!baked) {
        err << fmt::format("bake-navmesh: scene '{}': no navmesh: {}\n", sceneName, baked.error());
        return 1;
    }
    if (const engine::Result<> written = engine::ReplaceFile(*file, engine::BakedNavMesh::Encode(*baked)); !written) {
        err << "bake-navmesh: " << written.error() << '\n';
        return 1;
    }
    out << fmt::format("{}: navmesh of {} bytes, sources {:016x}\n", relative, baked->tile.size(), baked->sourceHash);
    return 0;
}

}  // namespace app
