/*
 * Plays authored keyframes on a UI object in a loop that ignores time scaling. OnUpdate advances
 * the time and wraps it, and Show turns that time into a position, scale and opacity, blending
 * neighbouring keys with Between.
 */
#include "base_module/tools/ui/KeyframeLoop.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace base_module {

namespace {

UiKeyframe Between(const UiKeyframe& from, const UiKeyframe& to, float seconds) {
    const float span = to.time - from.time;
    // Two keys at the same time have no span to divide by, so the later one applies in full.
    const float t = span > 0.0f ? std::clamp((seconds - from.time) / span, 0.0f, 1.0f) : 1.0f;
    // Smoothstep: slow at both ends, so t = 0.25 becomes 0.15625 and 0.5 stays 0.5.
    const float eased = t * t * (3.0f - 2.0f * t);
    return {seconds, glm::mix(from.position, to.position, eased), from.scale + (to.scale - from.scale) * eased,
            from.alpha + (to.alpha - from.alpha) * eased};
}

}  // namespace

void KeyframeLoop::OnEnable() {
    _rect = GetComponent<engine::RectTransform>();
    _graphic = GetComponent<engine::Graphic>();
    // Every showing starts the move from its beginning.
    Show(0.0f);
}

void KeyframeLoop::OnUpdate() {
    if (length <= 0.0f) return;
    // fmod keeps the overshoot: with length 2.4, 2.39 plus 0.02 continues at 0.01.
    Show(std::fmod(_seconds + engine::Time::UnscaledDeltaTime(), length));
}

void KeyframeLoop::Show(float seconds) {
    _seconds = seconds;
    if (keys.empty()) return;
    UiKeyframe now = keys.front();
    // The last key pair already begun wins, which relies on time order. Past the final key,
    // Between clamps and holds it; before the first, the first key shows.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (seconds >= keys[i].time) now = Between(keys[i], keys[i + 1], seconds);
    if (_rect) _rect->SetAnchoredPosition(now.position);
    transform().SetLocalScale(glm::vec3(now.scale, now.scale, 1.0f));
    if (_graphic) {
        glm::vec4 color = _graphic->color();
        color.a = std::clamp(now.alpha, 0.0f, 1.0f);
        _graphic->SetColor(color);
    }
}

}  // namespace base_module
