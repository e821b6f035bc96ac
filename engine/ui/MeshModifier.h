#pragma once
// MeshModifier: base of effects that rewrite a graphic's mesh (gradients, shadows...).
// Put it on the object of an Image or Text; the graphic calls ModifyMesh every time it
// rebuilds. Call SetVerticesDirty() from every property setter so a change shows:
//
//   class Tint : public MeshModifier {
//   public:
//       void SetStrength(float s) { _strength = s; SetVerticesDirty(); }
//       void ModifyMesh(UIMeshBuilder& mesh) override { ... }
//   };
//
// Overrides of OnEnable/OnDisable must call the base, which marks the graphic dirty.
#include "engine/core/Component.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

class Graphic;

class MeshModifier : public ComponentOf<MeshModifier> {
public:
    virtual void ModifyMesh(UIMeshBuilder& mesh) = 0;
    Graphic* graphic() const;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

protected:
    void SetVerticesDirty();
};

}  // namespace engine
