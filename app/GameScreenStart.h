#pragma once
// GameScreenStart: a run that begins at one level, past the first screens. Store the
// level before "GameScene" loads, then open the game screen once it has:
//
//   app::StoreLevel(n);
//   runtime.scenes().LoadSceneNow("GameScene", &error);
//   app::OpenGameScreen(*controller);
// The game screen starts the match as a click on "Play" would (its events, its analytics).
#include <cstdint>

namespace game {
class GameController;
}

namespace app {

void StoreLevel(std::int32_t level);
/// Closes the licence and the lobby and opens the game screen; without screens (a main
/// scene built without them) it starts the controller's match directly.
void OpenGameScreen(game::GameController& controller);

}  // namespace app
