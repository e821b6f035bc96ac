#pragma once
// StillFrameFilter: a back end in front of another that passes on only frames that
// differ from the last one drawn, so a still screen (a menu, a paused match) costs no
// drawing. The windowed loop presents only drawn frames and, while the screen is still,
// sleeps until input comes or a while passed instead of running at the display's rate.
//
//   StillFrameFilter still(gles);
//   SceneRenderer renderer(runtime, still);
//   runtime.Step();
//   if (still.drewLastFrame()) window.Present();
//   still.Invalidate();    // the window lost its picture (exposed): the next frame draws
//
// Meshes and textures are compared by identity (a changed mesh is a new one), everything
// else by value.
#include "engine/render/RenderBackend.h"

namespace engine {

class StillFrameFilter : public RenderBackend {
public:
    explicit StillFrameFilter(RenderBackend& inner) : _inner(inner) {}

    void Draw(const RenderList& list) override;
    /// The inner back end's stats of the last frame it drew.
    const RenderStats& stats() const override { return _inner.stats(); }

    /// Whether the last Draw reached the inner back end.
    bool drewLastFrame() const { return _drew; }
    /// Frames passed on and frames skipped since the start.
    long long framesDrawn() const { return _framesDrawn; }
    long long framesSkipped() const { return _framesSkipped; }
    /// The next frame draws whatever it holds.
    void Invalidate() { _valid = false; }

private:
    RenderBackend& _inner;
    RenderList _last;  ///< a copy of the last frame drawn
    bool _valid = false;
    bool _drew = false;
    long long _framesDrawn = 0;
    long long _framesSkipped = 0;
};

}  // namespace engine
