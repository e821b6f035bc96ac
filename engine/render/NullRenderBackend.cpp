/*
 * Tallies the draws a render list calls for, keeps a pointer to that list and counts frames.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

RenderStats CountDraws(const RenderList& list) {
    RenderStats s;
    for (const CameraPass& pass : list.passes) {
        s.meshes += int(pass.orderEnd - pass.orderBegin);
        // Effects share one draw per camera: 5 ordered meshes and 12 effect entries add 6 draws
        // and 4 triangles.
        s.drawCalls += int(pass.orderEnd - pass.orderBegin) + (pass.effectEnd > pass.effectBegin ? 1 : 0);
        s.effectTriangles += int(pass.effectEnd - pass.effectBegin) / 3;
    }
    s.drawCalls += int(list.uiBatches.size());
    s.uiTriangles = int(list.ui.size()) / 3;
    return s;
}

void NullRenderBackend::Draw(const RenderList& list) {
    _stats = CountDraws(list);
    _last = &list;
    ++_frames;
}

}  // namespace engine
