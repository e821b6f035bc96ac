/*
 * Keeps the watch counts and the list of written transforms in step as transforms are watched,
 * written and destroyed. Each transform carries its list, its number of watchers and a _listed
 * flag. Entries are blanked instead of erased, so Drain can go on walking _moved by index while a
 * callback unwatches or destroys transforms.
 */
#include "engine/core/MovedTransforms.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

namespace engine {

MovedTransforms::~MovedTransforms() {
    // A transform still watching would point at this list after it is gone.
    assert(_watched == 0 && "MovedTransforms destroyed with transforms still watched");
    for (Transform* transform : _moved)
        if (transform) Unlist(*transform);
}

void MovedTransforms::Watch(Transform& transform) {
    assert((!transform._movedList || transform._movedList == this) && "a transform watches for one list at a time");
    transform._movedList = this;
    ++transform._watchers;
    ++_watched;
}

void MovedTransforms::Unwatch(Transform& transform) {
    assert(transform._movedList == this && transform._watchers > 0 && "Unwatch without a Watch");
    if (transform._movedList != this || transform._watchers == 0) return;
    --_watched;
    // With two watches, the first Unwatch leaves 1 and returns; the second takes the transform off
    // the list.
    if (--transform._watchers > 0) return;
    if (transform._listed) Forget(transform);
    transform._movedList = nullptr;
}

// Does not test _listed, so the caller must skip a transform already listed, or Drain would visit
// it twice.
void MovedTransforms::Written(Transform& transform) {
    transform._listed = true;
    _moved.push_back(&transform);
}

void MovedTransforms::Dropped(Transform& transform) {
    if (transform._listed) Forget(transform);
    _watched -= transform._watchers;
    transform._watchers = 0;
    transform._movedList = nullptr;
}

void MovedTransforms::Forget(Transform& transform) {
    std::replace(_moved.begin(), _moved.end(), &transform, static_cast<Transform*>(nullptr));
    transform._listed = false;
}

// Out of line because Drain is a template in the header, where Transform is only forward-declared.
void MovedTransforms::Unlist(Transform& transform) { transform._listed = false; }

}  // namespace engine
