/*
 * Turns the enabled render components and canvases into one RenderList each Render phase and hands
 * it to the back end. Meshes and shadows are gathered first, because the camera passes store
 * indices into that shared mesh list. Effects are collected once a frame but built again for each
 * camera, since their triangles depend on its axes. UI comes last and can empty the 3D part when a
 * graphic hides the whole target.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpaqueCover.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

SceneRenderer::SceneRenderer(Runtime& runtime, RenderBackend& backend)
    : _runtime(runtime),
      _hook(runtime, FramePhase::Render, *this),
      _backend(backend),
      _registry(RenderRegistry::Of(runtime)) {
    _cameras.reserve(8);
    _graphics.reserve(256);
    _depths.reserve(256);
    _list.meshes.reserve(256);
    _list.order.reserve(512);
    _list.ui.reserve(4096);
    _list.uiBatches.reserve(128);
}


void SceneRenderer::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    Gather();
    _backend.Draw(_list);
}

void SceneRenderer::Gather() {
    _list.Clear();
    const glm::vec2 screen = InputSystem::Of(_runtime).state().screenSize;
    // A set size counts only when both sides are positive, so {800, 0} falls back to the screen
    // size. A 0 by 0 screen becomes 1 by 1, which keeps the aspect division below off zero.
    _list.targetSize = _targetSize.x > 0 && _targetSize.y > 0 ? _targetSize
                                                              : glm::ivec2(glm::max(screen, glm::vec2(1.0f)));
    _list.lightDirection = lightDirection;
    _list.lightColor = lightColor;
    _list.ambient = ambient;

    GatherMeshes();
    GatherShadows();
    _cameras.clear();
    // Lower depth draws first: depths 1, 0, 1 end as 0, 1, 1, and the two equal cameras keep the
    // order they were enabled in.
    _registry.cameras.ForEach([this](Camera& c) { _cameras.push_back(&c); });
    // Insertion sort: stable and allocation-free for the few cameras a scene has.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && _cameras[j - 1]->depth > _cameras[j]->depth; --j)
            std::swap(_cameras[j - 1], _cameras[j]);
    const float aspect = float(_list.targetSize.x) / float(_list.targetSize.y);
    _effects.Collect(_runtime);
    for (std::size_t i = 0; i < _cameras.size(); ++i) GatherPass(*_cameras[i], i == 0, aspect);
    _uiCoversTarget = false;
    GatherUi();
    // Nothing behind the cover is drawn, and what moves there must not make a still
    // screen count as changed.
    if (_uiCoversTarget) {
        // These four go together: passes hold ranges into order and effects, and order holds
        // indices into meshes.
        _list.meshes.clear();
        _list.order.clear();
        _list.passes.clear();
        _list.effects.clear();
    }
}

void SceneRenderer::GatherMeshes() {
    _registry.meshRenderers.ForEach([this](MeshRenderer& r) {
        const MeshFilter* filter = r.GetComponent<MeshFilter>();
        if (!filter) return;
        std::shared_ptr<const Mesh> mesh = filter->SharedMesh();
        if (!mesh || mesh->triangleCount() == 0) return;
        const glm::mat4 model = r.transform().LocalToWorldMatrix();
        // Later material slots are drawn over the first (our meshes have one sub-mesh).
        const std::size_t slots = std::max<std::size_t>(r.MaterialCount(), 1);
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Material* material = r.MaterialAt(slot);
            // A renderer without materials still runs the loop once and draws white. Alpha 0 is
            // dropped, 0.5 is queued as transparent and 1 as opaque.
            const glm::vec4 color = material ? material->color : glm::vec4(1.0f);
            if (color.a <= 0.0f) continue;
            _list.meshes.push_back({mesh, model, color, color.a < 1.0f});
        }
    });
}

void SceneRenderer::GatherShadows() {
    // A flat cylinder is the disc: radius 0.5 and height 2 before scaling.
    constexpr float kThickness = 0.01f;
    // Made once and kept, so the shadows share one mesh and a still shadow compares equal from
    // frame to frame, as meshes are compared by identity.
    static const std::shared_ptr<const Mesh> disc = PrimitiveMesh(PrimitiveType::Cylinder);
    _registry.blobShadows.ForEach([this](const BlobShadow& shadow) {
        const std::optional<BlobShadow::Disc> d = shadow.GroundDisc();
        if (!d || d->color.a <= 0.0f) return;
        // Lifted by its thickness so the ground under it never shows through.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), d->center + glm::vec3(0.0f, kThickness, 0.0f));
        // For a radius of 1.5 the x and z scale is 3, which takes the mesh radius 0.5 to 1.5; the
        // y scale 0.005 takes its height 2 to 0.01.
        model = glm::scale(model, glm::vec3(2.0f * d->radius, 0.5f * kThickness, 2.0f * d->radius));
        // Transparent even at alpha 1, so a shadow is drawn after the opaque meshes.
        _list.meshes.push_back({disc, model, d->color, true});
    });
}

// Appends this camera's ranges to the vectors shared by the passes. Each camera lists every
// gathered mesh, without culling: with 3 opaque and 2 transparent meshes the second camera gets
// orderBegin 5, opaqueEnd 8 and orderEnd 10.
void SceneRenderer::GatherPass(const Camera& camera, bool first, float aspect) {
    CameraPass pass;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix(aspect);
    pass.background = camera.backgroundColor;
    pass.clearColor = first;
    pass.orderBegin = std::uint32_t(_list.order.size());

    // Opaque meshes in scene order, then the transparent ones far to near.
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();
    _depths.resize(_list.meshes.size());
    for (std::uint32_t i = 0; i < _list.meshes.size(); ++i) {
        // Distance along the view direction to the mesh's origin (the matrix's translation
        // column), not to its nearest point. It is negative behind the camera.
        _depths[i] = glm::dot(glm::vec3(_list.meshes[i].model[3]) - eye, forward);
        if (!_list.meshes[i].transparent) _list.order.push_back(i);
    }
    // The sort below starts here, so earlier passes and this one's opaque run stay put.
    // Transparent meshes 4, 5, 6 at depths 2, 7, 7 come out as 5, 6, 4.
    pass.opaqueEnd = std::uint32_t(_list.order.size());
    for (std::uint32_t i = 0; i < _list.meshes.size(); ++i)
        if (_list.meshes[i].transparent) _list.order.push_back(i);
    // Ties keep scene order, so equal depths never flicker between frames.
    std::sort(_list.order.begin() + pass.opaqueEnd, _list.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return _depths[a] != _depths[b] ? _depths[a] > _depths[b] : a < b;
    });
    pass.orderEnd = std::uint32_t(_list.order.size());

    pass.effectBegin = std::uint32_t(_list.effects.size());
    _effects.Build(camera.transform().Right(), camera.transform().Up(), forward, _list.effects);
    pass.effectEnd = std::uint32_t(_list.effects.size());
    _list.passes.push_back(pass);
}

// Vertices are appended in canvas order, then graphic order, and that is also the drawing order.
void SceneRenderer::GatherUi() {
    const auto* registry = FindService<CanvasRegistry>(_runtime);
    if (!registry) return;
    for (const Canvas* canvas : registry->canvases()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        canvas->CollectGraphics(_graphics);
        for (Graphic* g : _graphics) AddGraphic(*g);
    }
}

void SceneRenderer::AddGraphic(Graphic& graphic) {
    const std::vector<UIVertex>& vertices = graphic.Vertices();
    if (vertices.empty()) return;
    const Texture* texture = graphic.mainTexture();
    const auto first = std::uint32_t(_list.ui.size());
    // A canvas's world space is screen pixels: the graphic's matrix takes its local
    // vertices straight to the screen.
    const glm::mat4 toScreen = graphic.transform().LocalToWorldMatrix();
    for (const UIVertex& v : vertices)
        _list.ui.push_back({glm::vec2(toScreen * glm::vec4(v.position, 1.0f)), v.uv0, v.color});
    const auto count = std::uint32_t(vertices.size());
    // Tested on the converted pixel vertices. A clipped graphic is left out because its clip could
    // cut the cover open. One covering graphic is enough: later ones do not reset the flag.
    if (!graphic.clipped() && OpaqueCover::Covers(&_list.ui[first], count, texture, _list.targetSize))
        _uiCoversTarget = true;

    // Only the newest batch may grow, which keeps the drawing order. Two 6-vertex quads in a row
    // with the same texture and clip become one batch with first 0 and count 12; a quad with
    // another texture between them makes three batches. The rectangle matters only when clipping
    // is on.
    UiBatch* last = _list.uiBatches.empty() ? nullptr : &_list.uiBatches.back();
    if (last && last->texture == texture && last->clipped == graphic.clipped() &&
        (!last->clipped || last->clip == graphic.clipRect()) && last->first + last->count == first) {
        last->count += count;
        return;
    }
    _list.uiBatches.push_back({texture, graphic.clipped(), graphic.clipRect(), first, count});
}

}  // namespace engine
