#pragma once
// LevelValidator: `sheep --validate-levels`. Checks, without a display, that the level
// table is sound, that every kind it names has a pool with a loadable enemy template in
// "GameScene", and that every level scene loads, builds a navmesh, has its markers on
// it and lets every spawn marker walk to the player marker.
//
//   int code = app::ValidateLevels(std::cout);   // one line per problem; 1 if any, else 0
#include <nlohmann/json_fwd.hpp>
#include <ostream>

namespace engine {
class Runtime;
}
namespace game {
struct Levels;
}

namespace app {

int ValidateLevels(std::ostream& out);

/// The checks that need no level scene: the table's records and, for each kind they
/// name, a pool in `gameScene` (the main scene's file, parsed) whose template has an
/// Enemy. Writes one line per problem and returns their number.
int CheckLevelTable(const game::Levels& levels, const nlohmann::json& gameScene, engine::Runtime& runtime,
                    std::ostream& out);

}  // namespace app
