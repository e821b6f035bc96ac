/*
 * Passes a modifier's change on to the graphic beside it, if there is one, for rebuilding.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshModifier::graphic() const { return GetComponent<Graphic>(); }

void MeshModifier::SetVerticesDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
