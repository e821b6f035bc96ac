/*
 * Plays a looping ghost of the press, drag and release gesture until the player makes a first
 * dash. OnCreate finds the joystick through the game controller's player and subscribes to it; its
 * events set _held and the reminder time. OnUpdate reads these to show, hide or animate the ghost
 * and the text. Once the player can deal damage, Finish stores the tutorial as done and switches
 * the object off.
 */
#include "game/windows/TutorialHint.h"

#include "base_module/storage/Storage.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The ghost's loop, in real seconds, so the slow motion of an aim does not slow it.
constexpr float kPressEnd = 0.35f;   // fades in at the press point
constexpr float kDragEnd = 1.35f;    // slides to the drag's end
constexpr float kHoldEnd = 1.65f;    // rests there
constexpr float kReleaseEnd = 2.0f;  // lifts (fades out)
constexpr float kLoopLength = 2.6f;  // then a pause before the next press
// How long the text returns after a release that left no dash waiting.
constexpr float kReminderSeconds = 2.5f;

// Share of the span from `from` to `to` that has passed, held within 0 to 1. The two ends must
// differ, as their distance is the divisor.
float Progress(float phase, float from, float to) { return std::clamp((phase - from) / (to - from), 0.0f, 1.0f); }

engine::Image* ImageOf(engine::RectTransform* rect) {
    return rect ? rect->sceneObject().GetComponent<engine::Image>() : nullptr;
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    glm::vec4 color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

bool TutorialHint::TextShown() const {
    const engine::SceneObject* line = label.Get();
    return line && line->activeSelf();
}

void TutorialHint::OnCreate() {
    // A finished tutorial leaves before subscribing; _joystick is then not set here, and OnDestroy
    // checks it before unsubscribing.
    if (base_module::Storage::TutorialDone()) {
        sceneObject().SetActive(false);
        return;
    }
    // Keeps the authored alphas, because Animate overwrites them and scales its fade by these
    // values.
    if (const engine::Image* hand = ImageOf(finger.Get())) _fingerAlpha = hand->color().a;
    if (const engine::Image* base = ImageOf(ring.Get())) _ringAlpha = base->color().a;
    if (auto* controller = engine::SceneManager::Current()->FindComponent<GameController>(true))
        _player = controller->player;
    if (PlayerController* player = _player.Get()) _joystick = player->joystick;
    if (Joystick* stick = _joystick.Get()) stick->onStateChanged.Subscribe(this, &TutorialHint::JoystickOnStateChanged);
}

void TutorialHint::OnDestroy() {
    if (Joystick* stick = _joystick.Get())
        stick->onStateChanged.Unsubscribe(this, &TutorialHint::JoystickOnStateChanged);
}

void TutorialHint::OnUpdate() {
    const PlayerController* player = _player.Get();
    if (player && player->CanDamage()) {  // the horns are live: the sheep is dashing
        Finish();
        return;
    }
    const bool paused = engine::Time::Scale() == 0.0f;
    // The ghost gives way to a pause and to the player's own finger. Only a pause stops the
    // timers; while the stick is held the loop runs on unseen, and the release restarts it.
    const bool aside = paused || _held;
    if (!paused) {
        const float dt = engine::Time::UnscaledDeltaTime();
        _loopSeconds = std::fmod(_loopSeconds + dt, kLoopLength);
        _textSeconds = std::max(0.0f, _textSeconds - dt);
    }
    ShowGhost(!aside);
    if (!aside) Animate(_loopSeconds);
    // Until the first press the text shows whenever the ghost does; afterwards only while reminder
    // time is left.
    if (engine::SceneObject* line = label.Get()) line->SetActive(!aside && (!_pressedOnce || _textSeconds > 0.0f));
}

void TutorialHint::JoystickOnStateChanged(JoystickPhase state) {
    if (state == Joystick::State::Pressed) {
        _held = true;
        _pressedOnce = true;
        return;
    }
    // Other phases change nothing, so a drag still counts as held.
    if (state != Joystick::State::Released) return;
    _held = false;
    _loopSeconds = 0.0f;
    // The sheep heard this release first (it subscribed on its creation, long before this
    // screen): no dash waiting means the drag stayed inside the stick's dead zone.
    const PlayerController* player = _player.Get();
    // The reminder is limited to a sheep that could have dashed: one that cannot move or is
    // stunned has no pending attack for another reason.
    if (player && player->CanMove() && !player->IsStunned() && player->PendingAttack() == glm::vec3(0.0f))
        _textSeconds = kReminderSeconds;
}

void TutorialHint::Finish() {
    base_module::Storage::SetTutorialDone(true);
    sceneObject().SetActive(false);
}

void TutorialHint::ShowGhost(bool shown) {
    if (engine::RectTransform* hand = finger.Get()) hand->sceneObject().SetActive(shown);
    if (engine::RectTransform* base = ring.Get()) base->sceneObject().SetActive(shown);
}

void TutorialHint::Animate(float phase) {
    const float slide = Progress(phase, kPressEnd, kDragEnd);
    // Smoothstep, slow at both ends of the slide: at phase 0.6 slide is 0.25 and eased about 0.16.
    const float eased = slide * slide * (3.0f - 2.0f * slide);
    // Fade-in times fade-out: full from 0.35 to 1.65, half at 1.825 and zero from 2.0 to the
    // loop's end. The finger's jump back to pressAt therefore happens while it is invisible.
    const float shown = Progress(phase, 0.0f, kPressEnd) * (1.0f - Progress(phase, kHoldEnd, kReleaseEnd));
    if (engine::RectTransform* hand = finger.Get()) hand->SetAnchoredPosition(pressAt + (dragTo - pressAt) * eased);
    if (engine::RectTransform* base = ring.Get()) base->SetAnchoredPosition(pressAt);
    SetAlpha(ImageOf(finger.Get()), shown * _fingerAlpha);
    SetAlpha(ImageOf(ring.Get()), shown * _ringAlpha);
}

}  // namespace game
