#pragma once
// NullRenderBackend: draws nothing and counts what it would have drawn (the draw calls
// the GLES back end would make for the same list). Headless runs and tests use it.
//
//   NullRenderBackend backend;
//   SceneRenderer renderer(runtime, backend);
//   runtime.Step();
//   EXPECT_EQ(backend.stats().meshes, 3);
//   const RenderList& drawn = backend.lastList();
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const RenderList& list) override;
    const RenderStats& stats() const override { return _stats; }
    /// The list of the last Draw (valid until the renderer gathers the next frame).
    const RenderList& lastList() const { return *_last; }
    int framesDrawn() const { return _frames; }

private:
    RenderStats _stats;
    const RenderList* _last = nullptr;
    int _frames = 0;
};

/// The draw calls a back end makes for `list`: one per mesh and camera, one per
/// camera's effects, one per UI batch.
RenderStats CountDraws(const RenderList& list);

}  // namespace engine
