#pragma once
// Walks of a UI hierarchy in draw order: an object, then its children in sibling order,
// depth first. Inactive objects and their subtrees are skipped.
//
//   WalkActive(canvas.sceneObject(), [&](SceneObject& o) { ...; return true; });  // false: skip children
#include "engine/core/SceneObject.h"

namespace engine {

template <class Visit>
void WalkActive(SceneObject& object, Visit&& visit) {
    if (!object.activeInHierarchy()) return;
    if (!visit(object)) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkActive(object.Child(i), visit);
}

}  // namespace engine
