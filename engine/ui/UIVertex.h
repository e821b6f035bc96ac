#pragma once
// UIVertex: one vertex of a UI vertex stream, the format every graphic produces and the
// renderer draws (triangles, three vertices each). Positions are in the graphic's local
// space (canvas units, origin at its RectTransform's pivot); colours are 8-bit RGBA.
//
//   UIVertex v;
//   v.position = {x, y, 0};
//   v.color = ToColor32(glm::vec4(1, 0, 0, 1));
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    glm::u8vec4 color{255, 255, 255, 255};
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    glm::vec2 uv2{0.0f};
    glm::vec2 uv3{0.0f};
};

/// 0..1 floats to 8 bits, clamped and rounded to nearest.
inline glm::u8vec4 ToColor32(const glm::vec4& c) {
    const glm::vec4 scaled = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(static_cast<std::uint8_t>(scaled.r), static_cast<std::uint8_t>(scaled.g),
                       static_cast<std::uint8_t>(scaled.b), static_cast<std::uint8_t>(scaled.a));
}

inline glm::vec4 ToColor(const glm::u8vec4& c) { return glm::vec4(c) / 255.0f; }

}  // namespace engine
