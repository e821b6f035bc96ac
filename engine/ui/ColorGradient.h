#pragma once
// ColorGradient: colour keys and alpha keys along 0..1, evaluated at a time.
//
//   ColorGradient g;                                   // white, opaque
//   g.colorKeys = {{{0, 0, 0, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}};
//   glm::vec4 mid = g.Evaluate(0.5f);                  // grey, alpha from the alpha keys
//
// Times outside 0..1 are clamped; before the first key the first key's value holds,
// after the last key the last one's. Blend interpolates linearly between keys, Fixed
// takes the value of the first key at or after the time. Keys are expected in time order.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct GradientColorKey {
    glm::vec4 color{1.0f};  ///< only r, g, b are used; alpha comes from the alpha keys
    float time = 0.0f;      ///< 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  ///< 0..1
};

struct ColorGradient {
    enum class Mode { Blend, Fixed };

    std::vector<GradientColorKey> colorKeys{{glm::vec4(1.0f), 0.0f}, {glm::vec4(1.0f), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
    Mode mode = Mode::Blend;

    glm::vec4 Evaluate(float time) const;
};

}  // namespace engine
