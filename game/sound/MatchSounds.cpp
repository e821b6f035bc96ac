/*
 * Translates match events into sound effects. OnCreate reaches the player through the controller
 * and the stick through the player, subscribing to each one found, and OnDestroy undoes this. The
 * handlers share _matchRunning, which opens at the start event and closes at the first win or
 * finish, so that nothing sounds outside a match, and _lives, against which a change is judged.
 */
#include "game/sound/MatchSounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"

namespace game {

void MatchSounds::OnCreate() {
    _audio = engine::Audio::Current();
    GameController* controller = gameController.Get();
    if (!controller) {
        engine::Log::Warning(engine::LogTag::Sound, "'{}': MatchSounds has no gameController: the match stays silent",
                             sceneObject().Path());
        return;
    }
    controller->onGameStarted.Subscribe(this, &MatchSounds::GameOnStarted);
    controller->onGameFinished.Subscribe(this, &MatchSounds::GameOnFinished);
    controller->onGameWon.Subscribe(this, &MatchSounds::GameOnWon);
    // The player and stick are remembered so that OnDestroy can unsubscribe from them without
    // going through the controller, which may be gone by then.
    _player = controller->player;
    if (PlayerController* player = _player.Get()) {
        player->onLivesChanged.Subscribe(this, &MatchSounds::PlayerOnLivesChanged);
        _joystick = player->joystick;
        if (Joystick* stick = _joystick.Get())
            stick->onStateChanged.Subscribe(this, &MatchSounds::JoystickOnStateChanged);
    }
}

void MatchSounds::OnDestroy() {
    if (GameController* controller = gameController.Get()) {
        controller->onGameStarted.Unsubscribe(this, &MatchSounds::GameOnStarted);
        controller->onGameFinished.Unsubscribe(this, &MatchSounds::GameOnFinished);
        controller->onGameWon.Unsubscribe(this, &MatchSounds::GameOnWon);
    }
    if (PlayerController* player = _player.Get())
        player->onLivesChanged.Unsubscribe(this, &MatchSounds::PlayerOnLivesChanged);
    if (Joystick* stick = _joystick.Get())
        stick->onStateChanged.Unsubscribe(this, &MatchSounds::JoystickOnStateChanged);
}

void MatchSounds::Play(const char* sound) { _audio->PlayEffect(sound); }

void MatchSounds::GameOnStarted() {
    _matchRunning = true;
    // Takes the starting count as the baseline, so the first change in the match is compared with
    // the right number.
    if (PlayerController* player = _player.Get()) _lives = player->Lives();
}

void MatchSounds::GameOnWon() {
    // The fanfare plays over the orbit, clear of the result's stars that land later.
    if (!_matchRunning) return;
    // A win closes the match at once: the finish event that follows returns early, and later life
    // changes or stick presses stay silent.
    _matchRunning = false;
    Play("victory");
}

void MatchSounds::GameOnFinished(std::int32_t lives) {
    // A death and a win may both come due in one match: it ends, and sounds, once.
    if (!_matchRunning) return;
    _matchRunning = false;
    // A finish with lives left makes no sound here; the victory sound belongs to the win event.
    if (lives <= 0) Play("defeat");
}

void MatchSounds::PlayerOnLivesChanged(std::int32_t lives) {
    // Lives set while a level loads are the reset, not a hit or a heart.
    if (_matchRunning) Play(lives < _lives ? "sheep_hurt" : "heart");
    // Stored outside a match too. During one, going from 3 to 2 sounds as a hurt, while 2 to 3, or
    // an unchanged count, sounds as a heart.
    _lives = lives;
}

void MatchSounds::JoystickOnStateChanged(JoystickPhase state) {
    if (state == Joystick::State::Pressed && _matchRunning) Play("aim_start");
}

}  // namespace game
