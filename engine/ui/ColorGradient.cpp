/*
 * Evaluates a gradient by sampling separate colour and alpha tracks at a time clamped to 0..1.
 * Keys must be in ascending time order, since the search takes the first key at or after that
 * time; an empty track gives white or full alpha.
 */
#include "engine/ui/ColorGradient.h"

#include <algorithm>

namespace engine {

namespace {

// Value of a key track at `t`: Key has .time and is read through `value`.
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, ColorGradient::Mode mode, V fallback, Get value) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        // Fixed mode takes the later key: with keys at 0 and 0.5, t = 0.2 already gives the
        // second.
        if (mode == ColorGradient::Mode::Fixed) return value(b);
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return value(a) + (value(b) - value(a)) * f;
    }
    return value(keys.back());
}

}  // namespace

glm::vec4 ColorGradient::Evaluate(float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 rgb =
        Sample(colorKeys, t, mode, glm::vec3(1.0f), [](const GradientColorKey& k) { return glm::vec3(k.color); });
    const float a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return glm::vec4(rgb, a);
}

}  // namespace engine
