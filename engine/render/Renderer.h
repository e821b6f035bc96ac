#pragma once
// Renderer: base of everything a drawer draws (meshes, trails). It holds the materials
// and says where it is: WorldBounds() is the world-space axis-aligned box around it.
//
//   Renderer* r = object.GetComponentInChildren<Renderer>();
//   auto& mats = r->Materials();                  // this renderer's own copies
//   if (!mats.empty()) mats.back()->color = {1, 0, 0, 1};
//   const Material* drawn = r->MaterialAt(0);      // what a drawer uses
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public ComponentOf<Renderer> {
public:
    /// Authored ("materials"): shared between every renderer that names them.
    std::vector<std::shared_ptr<const Material>> sharedMaterials;

    /// The renderer's own material copies, made from sharedMaterials on first use
    /// (and again once other shared materials are assigned). Changing them touches no
    /// other renderer.
    std::vector<std::shared_ptr<Material>>& Materials();
    /// The first own copy, or null when the renderer has no material.
    Material* GetMaterial();
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);

    std::size_t MaterialCount() const { return sharedMaterials.size(); }
    /// The material drawn in slot `index`: the own copy once made, else the shared one.
    const Material* MaterialAt(std::size_t index) const;

    /// World-space box around what is drawn.
    virtual Bounds WorldBounds() const = 0;

private:
    bool InstancesMatchShared() const;

    std::vector<std::shared_ptr<Material>> _instances;
    std::vector<const Material*> _sources;  ///< the shared material each copy was made from
    bool _instanced = false;
};

}  // namespace engine
