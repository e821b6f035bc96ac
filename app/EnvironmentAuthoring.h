#pragma once
// EnvironmentAuthoring: the authoring step behind `sheep --generate-environment Level-N`.
// Loads the level scene, runs every EnvironmentGenerator in it (container cleared
// first) from a fixed seed, and writes the placed copies back into the scene file as
// template instances under each container, leaving the rest of the file as it was;
// then bakes the scene's navmesh again (app/NavMeshBaking), as the copies are obstacles.
//
//   int code = game::EnvironmentAuthoring::Generate("Level-3", kDefaultSeed, {}, std::cout, std::cerr);
//
// The same seed and scene always give the same file. Call after the types are registered.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

class EnvironmentAuthoring {
public:
    static constexpr std::uint32_t kDefaultSeed = 1404;

    /// 0 when the file was written, 1 (with one message on `err`) when nothing was.
    /// `assetRoot` empty: the runtime's default asset root.
    static int Generate(const std::string& sceneName, std::uint32_t seed, const std::filesystem::path& assetRoot,
                        std::ostream& out, std::ostream& err);
};

}  // namespace app
