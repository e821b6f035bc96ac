/*
 * Keeps one opacity, which Flash sets to the peak and OnUpdate lowers to zero, and Apply copies it
 * to the image.
 */
#include "game/windows/DamageFlash.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

void DamageFlash::OnStart() { Apply(); }

void DamageFlash::Flash() {
    _alpha = peakAlpha;
    Apply();
}

void DamageFlash::OnUpdate() {
    if (_alpha <= 0.0f) return;
    // With 0.8 over 0.5 seconds the rate is 1.6 a second; a zero fadeSeconds avoids the division
    // and fades in one second.
    const float rate = fadeSeconds > 0.0f ? peakAlpha / fadeSeconds : peakAlpha;
    _alpha = std::max(0.0f, _alpha - rate * engine::Time::UnscaledDeltaTime());
    Apply();
}

void DamageFlash::Apply() {
    engine::Image* glow = image.Get();
    if (!glow) return;
    glm::vec4 color = glow->color();
    color.a = _alpha;
    glow->SetColor(color);
    // A clear graphic still costs a draw: off while nothing shows.
    glow->sceneObject().SetActive(_alpha > 0.0f);
}

}  // namespace game
