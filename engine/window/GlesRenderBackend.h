#pragma once
// GlesRenderBackend: draws a RenderList with OpenGL ES 3.0 into the current context's
// default framebuffer. Meshes are lit by one directional light plus ambient (flat
// material colour, alpha blended when below 1); particles and trails are unlit blended
// triangles; the UI is drawn last, without depth, in pixels, textured by sprite sheets
// (RGBA) or the baked font (coverage), clipped by scissor rectangles.
//
//   GlesRenderBackend gles;
//   if (!gles.Initialize(error)) ...          // after the window made its context current
//   SceneRenderer renderer(runtime, gles);
//   ... runtime.Step(); gles.ReadPixels(rgba, size); window.Present();
// Resources are uploaded once and kept (GlResourceCache); buffers of the per-frame
// streams grow and are reused, so steady frames allocate nothing.
#include "engine/window/GlProgram.h"
#include "engine/window/GlResourceCache.h"
#include "engine/window/RenderBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GlesRenderBackend : public RenderBackend {
public:
    GlesRenderBackend() = default;
    ~GlesRenderBackend() override;

    /// Compiles the shaders and makes the stream buffers; false with `error` on failure.
    bool Initialize(std::string& error);
    void Draw(const RenderList& list) override;
    const RenderStats& stats() const override { return _stats; }
    const GlResourceCache& resources() const { return _resources; }

    /// The frame just drawn (before Present), RGBA, top row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;

private:
    void DrawPass(const RenderList& list, const CameraPass& pass);
    void DrawEffects(const RenderList& list, const CameraPass& pass);
    void DrawUi(const RenderList& list);
    static void StreamInto(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    GlProgram _lit, _unlit, _ui;
    GlResourceCache _resources;
    GLuint _effectVao = 0, _effectBuffer = 0, _uiVao = 0, _uiBuffer = 0;
    std::size_t _effectCapacity = 0, _uiCapacity = 0;
    glm::ivec2 _size{0};
    RenderStats _stats;
    int _frames = 0;
    bool _ready = false;
};

}  // namespace engine
