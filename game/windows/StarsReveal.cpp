/*
 * Animates star graphics from one clock, _elapsed, from which Progress works out how far each star
 * is. Play collects the graphics and hides them, OnUpdate advances the clock and applies the
 * progress, and Finish jumps to the end. _started counts the stars whose sound has been dealt
 * with, so that none sounds twice.
 */
#include "game/windows/StarsReveal.h"

#include "base_module/tools/ui/UIClickHandler.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <iterator>

namespace game {

void StarsReveal::OnCreate() {
    if (engine::SceneObject* area = skipArea.Get())
        if (auto* click = area->GetComponent<base_module::UIClickHandler>())
            click->onClick.Subscribe(this, &StarsReveal::Finish);
    ShowSkipArea(false);
}

void StarsReveal::OnDestroy() {
    if (engine::SceneObject* area = skipArea.Get())
        if (auto* click = area->GetComponent<base_module::UIClickHandler>())
            click->onClick.Unsubscribe(this, &StarsReveal::Finish);
}

void StarsReveal::PlayLanding(int index) {
    // One sound a star, each a step higher than the one before.
    static constexpr const char* kSounds[] = {"star_1", "star_2", "star_3"};
    // The index is clamped, so a fourth star or a later one repeats the last sound.
    const int last = static_cast<int>(std::size(kSounds)) - 1;
    engine::Audio::Current()->PlayEffect(kSounds[std::clamp(index, 0, last)], engine::AudioGroup::Interface);
}

void StarsReveal::ShowSkipArea(bool shown) {
    if (engine::SceneObject* area = skipArea.Get()) area->SetActive(shown);
}

// Sets the clock past the last landing, so Done holds from here on. With three stars and the
// default times it becomes 0.4 + 1.35 + 0.25 = 2.0, while the last star lands at 1.55.
void StarsReveal::Finish() {
    const int count = static_cast<int>(_stars.size());
    if (_started < count) PlayLanding(count - 1);
    _started = count;
    _elapsed = delay + interval * static_cast<float>(count) + landSeconds;
    for (const Star& star : _stars) Apply(star, 1.0f);
    ShowSkipArea(false);
}

void StarsReveal::Play(std::span<const engine::Ref<engine::Toggle>> stars, int count) {
    _stars.clear();
    _elapsed = 0.0f;
    _started = 0;
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
        const engine::Toggle* toggle = stars[static_cast<std::size_t>(i)].Get();
        engine::Graphic* graphic = toggle ? toggle->graphic.Get() : nullptr;
        // A toggle without a graphic is left out and takes no time slot; the stars after it move
        // up one turn.
        if (!graphic) continue;
        _stars.push_back({graphic, graphic->color()});
        Apply(_stars.back(), 0.0f);
    }
    ShowSkipArea(!_stars.empty());
}

bool StarsReveal::Done() const { return _stars.empty() || Progress(static_cast<int>(_stars.size()) - 1) >= 1.0f; }

// With the defaults, star 1 starts at 0.85 and at 0.975 is half landed. A landSeconds of zero
// skips the division and lands the star as soon as it starts.
float StarsReveal::Progress(int index) const {
    const float start = delay + interval * static_cast<float>(index);
    if (_elapsed < start) return 0.0f;
    return landSeconds > 0.0f ? std::min((_elapsed - start) / landSeconds, 1.0f) : 1.0f;
}

void StarsReveal::Apply(const Star& star, float progress) const {
    engine::Graphic* graphic = star.graphic.Get();
    if (!graphic) return;
    graphic->SetColor({star.color.r, star.color.g, star.color.b, star.color.a * progress});
    // Hidden stars keep their size: only a landing star is drawn larger.
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    // The ease-out shrinks fast at first: at progress 0.5 eased is 0.75, so a popScale of 1.8
    // gives a scale of 1.2.
    const float scale = progress > 0.0f ? popScale + (1.0f - popScale) * eased : 1.0f;
    graphic->transform().SetLocalScale(glm::vec3(scale));
}

void StarsReveal::OnUpdate() {
    if (Done()) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i) {
        const float progress = Progress(i);
        // Several stars may start within one long frame; each still gets its sound, in order.
        if (progress > 0.0f && i >= _started) {
            _started = i + 1;
            PlayLanding(i);
        }
        Apply(_stars[static_cast<std::size_t>(i)], progress);
    }
    // Checked again after the clock has moved, because the next update returns early and would
    // leave the skip area over the buttons.
    if (Done()) ShowSkipArea(false);
}

}  // namespace game
