#pragma once
// SceneRenderer: the render moment of the frame. It gathers what the loaded scenes show
// (cameras by depth, mesh renderers with their materials, blob shadows, particle
// billboards, trail ribbons, then the canvases' UI streams on top) into a RenderList and
// hands it to a back end.
//
//   GlesRenderBackend gles;                       // or NullRenderBackend headless
//   SceneRenderer renderer(runtime, gles);        // hooks FramePhase::Render
//   renderer.SetTargetSize(window.DrawableSize());
//   runtime.Step();                               // draws
//
// One directional light plus ambient light the meshes (light, lightColor, ambient).
// The target size defaults to the input layer's screen size, which the window's input
// source keeps equal to the drawable. A screen whose UI hides the whole target (one
// opaque full-screen quad, OpaqueCover) gets no camera passes: they would not show.
#include "engine/core/FrameHook.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderRegistry.h"

#include <vector>

namespace engine {

class Camera;
class BlobShadow;
class Canvas;
class Graphic;
class MeshRenderer;

class SceneRenderer : public FrameHook {
public:
    SceneRenderer(Runtime& runtime, RenderBackend& backend);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Pixels to draw into; {0, 0}: the input layer's screen size.
    void SetTargetSize(glm::ivec2 size) { _targetSize = size; }
    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));  ///< the way the light travels
    glm::vec3 lightColor{0.75f};
    glm::vec3 ambient{0.45f};

    /// Gathers the frame into list() without drawing (the Render phase gathers, then draws).
    void Gather();
    const RenderList& list() const { return _list; }
    RenderBackend& backend() { return _backend; }

    void RunPhase(FramePhase phase) override;

private:
    void GatherMeshes();
    void GatherShadows();
    void GatherPass(const Camera& camera, bool first, float aspect);
    void GatherUi();
    void AddGraphic(Graphic& graphic);

    Runtime& _runtime;
    ScopedFrameHook _hook;
    RenderBackend& _backend;
    RenderRegistry& _registry;
    glm::ivec2 _targetSize{0, 0};
    RenderList _list;
    EffectGeometry _effects;
    bool _uiCoversTarget = false;  ///< this frame
    std::vector<Camera*> _cameras;
    std::vector<Graphic*> _graphics;
    std::vector<float> _depths;  ///< per mesh, the current camera's view depth
};

}  // namespace engine
