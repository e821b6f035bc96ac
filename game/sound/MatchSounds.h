#pragma once
// MatchSounds: the sounds of a match heard from its events: the stick pressed (aiming),
// the sheep's lives (hurt or healed), the win (the fanfare as the last animal falls)
// and a loss at the match's end. It sits beside the
// GameController. What the actors do themselves (a dash, a stun, an animal's death, a
// needle fired) they play where they do it, through engine::Audio.
//
//   {"type": "MatchSounds", "gameController": "GameController"}
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace engine {
class Audio;
}

namespace game {

class GameController;
class Joystick;
class PlayerController;
enum class JoystickPhase : std::int32_t;

class MatchSounds : public engine::ComponentOf<MatchSounds> {
public:
    engine::Ref<GameController> gameController;  ///< authored

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Play(const char* sound);
    void GameOnStarted();
    void GameOnFinished(std::int32_t lives);
    void GameOnWon();
    void PlayerOnLivesChanged(std::int32_t lives);
    void JoystickOnStateChanged(JoystickPhase state);

    engine::Audio* _audio = nullptr;
    engine::Ref<PlayerController> _player;
    engine::Ref<Joystick> _joystick;
    std::int32_t _lives = 0;
    bool _matchRunning = false;  ///< from onGameStarted to the first onGameFinished
};

}  // namespace game
