#pragma once
// MatchSounds: the sounds of a match, heard from what the match already shows: the
// stick pressed (aiming), the sheep's dash, wall stun and lives (hurt or healed), each
// animal's death or stun under the horns, needles leaving the pool, and the match's
// end. It sits beside the GameController and needs no calls from the game.
//
//   {"type": "MatchSounds", "gameController": "GameController"}
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tools/Joystick.h"

#include <cstdint>
#include <vector>

namespace engine {
class Audio;
}

namespace game {

class Enemy;
class GameController;
class PlayerController;
class Projectile;

class MatchSounds : public engine::ComponentOf<MatchSounds> {
public:
    engine::Ref<GameController> gameController;  ///< authored

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    struct WatchedEnemy {
        const Enemy* enemy = nullptr;
        bool alive = false;
        bool stunned = false;
    };
    struct WatchedNeedle {
        engine::Ref<Projectile> needle;
        bool flying = false;
    };

    void Play(const char* sound);
    void GameOnStarted();
    void GameOnFinished(std::int32_t lives);
    void PlayerOnLivesChanged(std::int32_t lives);
    void JoystickOnStateChanged(Joystick::State state);
    void WatchSheep();
    void WatchEnemies();
    void WatchNeedles();
    void FindNeedles();

    engine::Audio* _audio = nullptr;
    engine::Ref<PlayerController> _player;
    engine::Ref<Joystick> _joystick;
    std::int32_t _lives = 0;
    bool _matchRunning = false;  ///< from onGameStarted to the first onGameFinished
    bool _dashing = false;
    bool _stunned = false;
    std::vector<WatchedEnemy> _enemies;
    std::vector<WatchedNeedle> _needles;
    std::vector<Projectile*> _found;  ///< scratch of WatchNeedles
};

}  // namespace game
