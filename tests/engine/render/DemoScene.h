#pragma once
// DemoScene: a small world built in code for the renderer tests: an orthographic camera
// looking along +z, a red box at +x, a green sphere at +y, a blue capsule at -x, and a
// screen-overlay canvas with a white text label across the top.
//
//   TestRuntime rt;
//   DemoScene demo(rt.scene());
//   demo.camera->transform().SetLocalEulerAngles({60, 0, 0});
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

namespace engine::testing {

struct DemoScene {
    static constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

    explicit DemoScene(Scene& scene);

    /// A primitive of `color` at `position`, `size` across.
    static MeshRenderer& AddShape(Scene& scene, const char* name, PrimitiveType type, const glm::vec3& position,
                                  float size, const glm::vec4& color);

    Camera* camera = nullptr;
    MeshRenderer* right = nullptr;  ///< the red box at x = 2
    MeshRenderer* top = nullptr;    ///< the green sphere at +y
    MeshRenderer* left = nullptr;   ///< the blue capsule at x = -2
    Text* label = nullptr;          ///< top band of the screen
};

}  // namespace engine::testing
