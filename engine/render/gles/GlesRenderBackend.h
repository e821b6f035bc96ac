#pragma once
// GlesRenderBackend: draws a RenderList with OpenGL ES 3.0 into the current context's
// default framebuffer. Meshes are lit by one directional light plus ambient (flat
// material colour, alpha blended when below 1); particles and trails are unlit blended
// triangles; the UI is drawn last, without depth, in pixels, textured by sprite sheets
// (RGBA) or the baked font (coverage), clipped by scissor rectangles.
//
//   GlesRenderBackend gles;
//   if (const Result<> ready = gles.Initialize(window.glProcAddress()); !ready) ...   // once the window's
//                                                                                  // context is current
//   SceneRenderer renderer(runtime, gles);
//   ... runtime.Step(); gles.ReadPixels(rgba, size); window.Present();
// Resources are uploaded once and kept (GlResourceCache); buffers of the per-frame
// streams grow and are reused, so steady frames allocate nothing. Every copy of a mesh in
// a pass is drawn by one instanced call (transparent ones only with their neighbours in
// the far-to-near order).
#include "engine/render/gles/GlProgram.h"
#include "engine/render/gles/GlResourceCache.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What the lit shader reads per instance of a mesh.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};  ///< inverse transpose of the model's 3x3 part
    glm::vec4 color{1.0f};
};

class GlesRenderBackend : public RenderBackend {
public:
    GlesRenderBackend() = default;
    ~GlesRenderBackend() override;

    /// Finds the GL calls through `address` (GlesLibrary), compiles the shaders and makes
    /// the stream buffers.
    Result<> Initialize(GlProcAddress address);
    void Draw(const RenderList& list) override;
    const RenderStats& stats() const override { return _stats; }
    const GlResourceCache& resources() const { return _resources; }

    /// The frame just drawn (before Present), RGBA, top row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;

private:
    /// Copies of one mesh drawn by one call: instances [first, first + count).
    struct InstanceRun {
        std::size_t first = 0, count = 0;
        std::uint32_t meshIndex = 0;  ///< into RenderList::meshes, for the mesh they share
        bool transparent = false;
    };
    void DrawPass(const RenderList& list, const CameraPass& pass);
    /// Fills _instances and _runs for the pass and streams the instances to the GPU.
    void BuildInstances(const RenderList& list, const CameraPass& pass);
    void DrawEffects(const RenderList& list, const CameraPass& pass);
    void DrawUi(const RenderList& list);
    static void StreamInto(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    GlProgram _lit, _unlit, _ui;
    GlResourceCache _resources;
    GLuint _effectVao = 0, _effectBuffer = 0, _uiVao = 0, _uiBuffer = 0, _instanceBuffer = 0;
    std::size_t _effectCapacity = 0, _uiCapacity = 0, _instanceCapacity = 0;
    std::vector<std::uint32_t> _opaque;  ///< the pass's opaque meshes, grouped by mesh
    std::vector<MeshInstance> _instances;
    std::vector<InstanceRun> _runs;
    glm::ivec2 _size{0};
    RenderStats _stats;
    int _frames = 0;
    bool _ready = false;
};

}  // namespace engine
