#include "engine/render/StillFrameFilter.h"

#include <algorithm>

namespace engine {

namespace {

bool Same(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.model == b.model && a.color == b.color && a.transparent == b.transparent;
}

bool Same(const CameraPass& a, const CameraPass& b) {
    return a.view == b.view && a.projection == b.projection && a.background == b.background &&
           a.clearColor == b.clearColor && a.orderBegin == b.orderBegin && a.orderEnd == b.orderEnd &&
           a.opaqueEnd == b.opaqueEnd && a.effectBegin == b.effectBegin && a.effectEnd == b.effectEnd;
}

bool Same(const EffectVertex& a, const EffectVertex& b) { return a.position == b.position && a.color == b.color; }

bool Same(const UiDrawVertex& a, const UiDrawVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

bool Same(const UiBatch& a, const UiBatch& b) {
    return a.texture == b.texture && a.clipped == b.clipped && a.clip == b.clip && a.first == b.first &&
           a.count == b.count;
}

template <class T>
bool SameAll(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return Same(x, y); });
}

}  // namespace

bool SameFrame(const RenderList& a, const RenderList& b) {
    return a.targetSize == b.targetSize && a.lightDirection == b.lightDirection && a.lightColor == b.lightColor &&
           a.ambient == b.ambient && a.emptyColor == b.emptyColor && a.order == b.order && SameAll(a.meshes, b.meshes) &&
           SameAll(a.passes, b.passes) && SameAll(a.effects, b.effects) && SameAll(a.uiBatches, b.uiBatches) &&
           SameAll(a.ui, b.ui);
}

void StillFrameFilter::Draw(const RenderList& list) {
    _drew = !_valid || !SameFrame(list, _last);
    if (!_drew) {
        ++_framesSkipped;
        return;
    }
    _inner.Draw(list);
    ++_framesDrawn;
    _last = list;  // assignment keeps the copy's capacity: steady frames allocate nothing
    _valid = true;
}

}  // namespace engine
