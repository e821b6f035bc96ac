#pragma once
// RenderBackend: what draws a RenderList. GlesRenderBackend draws it into the window's
// GL context; NullRenderBackend only counts, for headless runs and tests.
#include "engine/render/RenderList.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int effectTriangles = 0;
    int uiTriangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderList& list) = 0;
    /// What the last Draw did.
    virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
