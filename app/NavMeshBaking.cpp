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
    std::string error;
    auto& navigation = runtime->Service<engine::NavigationWorld>();
    navigation.SetReadsBakedMeshes(false);
    const auto file = assets.Resolve(relative, error);
    if (!file || !runtime->scenes().LoadSceneNow(sceneName, &error)) {
        err << "bake-navmesh: " << error << '\n';
        return 1;
    }
    if (noWalkable == NoWalkableSource::Skipped && !navigation.HasMesh()) {
        out << fmt::format("{}: no walkable navmesh source, nothing baked\n", relative);
        return 0;
    }
    const auto baked = navigation.Bake(error);
    if (!baked) {
        err << fmt::format("bake-navmesh: scene '{}': no navmesh: {}\n", sceneName, error);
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
