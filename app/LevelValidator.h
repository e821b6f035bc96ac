#pragma once
// LevelValidator: `sheep --validate-levels`. Checks, without a display, that the level
// table is sound, that every kind it names has a pool with a loadable enemy template in
// "GameScene", and that every level scene loads, builds a navmesh, has its markers on
// it and lets every spawn marker walk to the player marker.
//
//   int code = app::ValidateLevels(std::cout);   // one line per problem; 1 if any, else 0
#include <ostream>

namespace app {

int ValidateLevels(std::ostream& out);

}  // namespace app
