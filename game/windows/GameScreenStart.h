#pragma once
// GameScreenStart: a run that begins at one level, past the first screens (the match
// runner, the window with --level, the benchmarks). Store the level before "GameScene"
// loads, then open the game screen once it has:
//
//   game::GameScreenStart::StoreLevel(n);
//   runtime.scenes().LoadSceneNow("GameScene", &error);
//   game::GameScreenStart::Open(*controller);
// The game screen starts the match as a click on "Play" would (its events, its analytics).
#include <cstdint>

namespace game {

class GameController;

class GameScreenStart {
public:
    /// Makes `level` the current level of the user's data, which the next match plays.
    static void StoreLevel(std::int32_t level);
    /// Closes the licence and opens the game screen over the lobby; without screens (a
    /// main scene built without them) it starts the controller's match directly.
    static void Open(GameController& controller);
};

}  // namespace game
