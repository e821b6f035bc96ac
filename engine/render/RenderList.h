#pragma once
// RenderList: one frame's drawing, gathered from the scenes by SceneRenderer and drawn
// by a back end (GLES, or the null back end of headless runs). Plain data: meshes with
// their world matrices and colours, camera passes with their draw order, effect
// triangles (particle billboards, trail ribbons) and the UI triangle stream in pixels.
//
//   for (const CameraPass& pass : list.passes)
//       for (std::uint32_t i = pass.orderBegin; i < pass.orderEnd; ++i) Draw(list.meshes[list.order[i]]);
//
// Vectors are cleared, not freed, between frames: steady frames allocate nothing. Two
// lists compare equal when they would draw the same (meshes and textures by identity).
#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool transparent = false;  ///< alpha below 1: blended, drawn after the opaque ones

    bool operator==(const MeshDraw&) const = default;
};

/// World-space triangle corner of a particle or a trail (unlit, blended).
struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::u8vec4 color{255};

    bool operator==(const EffectVertex&) const = default;
};

struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearColor = false;                       ///< the first camera clears the screen; later ones only depth
    std::uint32_t orderBegin = 0, orderEnd = 0;    ///< into RenderList::order
    std::uint32_t opaqueEnd = 0;                   ///< order[orderBegin, opaqueEnd) are opaque
    std::uint32_t effectBegin = 0, effectEnd = 0;  ///< into RenderList::effects

    bool operator==(const CameraPass&) const = default;
};

/// A UI vertex in screen pixels (origin bottom left, y up).
struct UiDrawVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};

    bool operator==(const UiDrawVertex&) const = default;
};

/// A run of UI triangles with one texture (null: plain colour) and one clip rectangle.
struct UiBatch {
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;
    std::uint32_t first = 0, count = 0;  ///< vertices in RenderList::ui

    bool operator==(const UiBatch&) const = default;
};

struct RenderList {
    glm::ivec2 targetSize{720, 1280};             ///< pixels
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  ///< world, unit, the way the light travels
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambient{0.4f};
    glm::vec4 emptyColor{0.0f, 0.0f, 0.0f, 1.0f};  ///< the screen's colour when no camera draws

    std::vector<MeshDraw> meshes;
    std::vector<std::uint32_t> order;
    std::vector<CameraPass> passes;
    std::vector<EffectVertex> effects;
    std::vector<UiDrawVertex> ui;
    std::vector<UiBatch> uiBatches;

    void Clear() {
        meshes.clear();
        order.clear();
        passes.clear();
        effects.clear();
        ui.clear();
        uiBatches.clear();
    }

    bool operator==(const RenderList&) const = default;
};

}  // namespace engine
