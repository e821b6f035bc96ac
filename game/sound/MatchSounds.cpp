#include "game/sound/MatchSounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/Bear.h"
#include "game/enemies/Enemy.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/projectiles/Projectile.h"

namespace game {

void MatchSounds::OnCreate() {
    _audio = &engine::Runtime::Current().Service<engine::Audio>();
    GameController* controller = gameController.Get();
    if (!controller) {
        engine::Log::Warning("audio", "'{}': MatchSounds has no gameController: the match stays silent",
                             sceneObject().Path());
        return;
    }
    controller->onGameStarted.Subscribe(this, &MatchSounds::GameOnStarted);
    controller->onGameFinished.Subscribe(this, &MatchSounds::GameOnFinished);
    _player = controller->player;
    if (PlayerController* player = _player.Get()) {
        player->onLivesChanged.Subscribe(this, &MatchSounds::PlayerOnLivesChanged);
        _joystick = player->joystick;
        if (Joystick* stick = _joystick.Get()) stick->onStateChanged.Subscribe(this, &MatchSounds::JoystickOnStateChanged);
    }
}

void MatchSounds::OnDestroy() {
    if (GameController* controller = gameController.Get()) {
        controller->onGameStarted.Unsubscribe(this, &MatchSounds::GameOnStarted);
        controller->onGameFinished.Unsubscribe(this, &MatchSounds::GameOnFinished);
    }
    if (PlayerController* player = _player.Get()) player->onLivesChanged.Unsubscribe(this, &MatchSounds::PlayerOnLivesChanged);
    if (Joystick* stick = _joystick.Get()) stick->onStateChanged.Unsubscribe(this, &MatchSounds::JoystickOnStateChanged);
}

void MatchSounds::Play(const char* sound) { _audio->PlayEffect(sound); }

void MatchSounds::GameOnStarted() {
    _matchRunning = true;
    if (PlayerController* player = _player.Get()) _lives = player->Lives();
    FindNeedles();
}

void MatchSounds::GameOnFinished(std::int32_t lives) {
    // A death and a win may both come due in one match: it ends, and sounds, once.
    if (!_matchRunning) return;
    _matchRunning = false;
    Play(lives > 0 ? "victory" : "defeat");
}

void MatchSounds::PlayerOnLivesChanged(std::int32_t lives) {
    // Lives set while a level loads are the reset, not a hit or a heart.
    if (_matchRunning) Play(lives < _lives ? "sheep_hurt" : "heart");
    _lives = lives;
}

void MatchSounds::JoystickOnStateChanged(Joystick::State state) {
    if (state == Joystick::State::Pressed && _matchRunning) Play("aim_start");
}

void MatchSounds::OnUpdate() {
    if (!_matchRunning) return;
    WatchSheep();
    WatchEnemies();
    WatchNeedles();
}

void MatchSounds::WatchSheep() {
    const PlayerController* player = _player.Get();
    if (!player) return;
    if (player->CanDamage() && !_dashing) Play("dash");
    if (player->IsStunned() && !_stunned) Play("wall_stun");
    _dashing = player->CanDamage();
    _stunned = player->IsStunned();
}

void MatchSounds::WatchEnemies() {
    const auto& released = gameController->Enemies();
    _enemies.resize(released.size());
    for (std::size_t i = 0; i < released.size(); ++i) {
        const Enemy* enemy = released[i].Get();
        const Bear* bear = enemy ? engine::ComponentCast<Bear>(enemy) : nullptr;
        const bool alive = enemy && enemy->IsAlive();
        const bool stunned = bear && bear->IsStunned();
        WatchedEnemy& seen = _enemies[i];
        if (seen.enemy == enemy) {
            if (seen.alive && !alive) {
                Play("horn_hit");
                Play("enemy_die");
            } else if (alive && stunned && !seen.stunned) {
                Play("horn_hit");
                Play("bear_stun");
            }
        }
        seen = {enemy, alive, stunned};
    }
}

void MatchSounds::WatchNeedles() {
    bool allFlying = true;
    for (WatchedNeedle& watched : _needles) {
        const Projectile* needle = watched.needle.Get();
        const bool flying = needle && needle->sceneObject().activeInHierarchy();
        if (flying && !watched.flying) Play("needle");
        watched.flying = flying;
        allFlying = allFlying && flying;
    }
    // The pool makes more needles only when all are out: look for new ones then.
    if (allFlying && !_needles.empty()) FindNeedles();
}

void MatchSounds::FindNeedles() {
    _found.clear();
    engine::Runtime::Current().scenes().FindComponents<Projectile>(_found, true);
    if (_found.size() == _needles.size()) return;
    _needles.clear();
    for (Projectile* needle : _found) _needles.push_back({engine::Ref<Projectile>(needle), needle->sceneObject().activeInHierarchy()});
}

}  // namespace game
