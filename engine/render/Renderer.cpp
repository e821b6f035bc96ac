/*
 * Keeps a renderer's private material copies in step with its shared materials. Copies are made on
 * the first Materials() call, and _sources remembers which shared material each came from, so a
 * direct assignment to sharedMaterials is noticed by comparing pointers.
 */
#include "engine/render/Renderer.h"

namespace engine {

bool Renderer::InstancesMatchShared() const {
    if (_sources.size() != sharedMaterials.size()) return false;
    for (std::size_t i = 0; i < _sources.size(); ++i)
        if (_sources[i] != sharedMaterials[i].get()) return false;
    return true;
}

std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    // Made once; again only if someone has since assigned other shared materials.
    if (!_instanced || !InstancesMatchShared()) {
        _instances.clear();
        _sources.clear();
        for (const auto& shared : sharedMaterials) {
            // A null slot still gets a default material, so copy and shared indices stay aligned.
            auto copy = std::make_shared<Material>(shared ? *shared : Material{});
            copy->name += " (Instance)";
            _instances.push_back(std::move(copy));
            _sources.push_back(shared.get());
        }
        _instanced = true;
    }
    return _instances;
}

Material* Renderer::GetMaterial() {
    auto& materials = Materials();
    return materials.empty() ? nullptr : materials.front().get();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    sharedMaterials = std::move(materials);
    _instances.clear();
    _sources.clear();
    _instanced = false;
}

const Material* Renderer::MaterialAt(std::size_t index) const {
    // Outdated copies are passed over, so drawing falls back to the shared materials until
    // Materials() rebuilds them.
    if (_instanced && InstancesMatchShared() && index < _instances.size()) return _instances[index].get();
    return index < sharedMaterials.size() ? sharedMaterials[index].get() : nullptr;
}

}  // namespace engine
