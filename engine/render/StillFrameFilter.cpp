#include "engine/render/StillFrameFilter.h"

namespace engine {

void StillFrameFilter::Draw(const RenderList& list) {
    _drew = !_valid || list != _last;  // the same lists draw the same picture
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
