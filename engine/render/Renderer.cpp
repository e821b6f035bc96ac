#include "engine/render/Renderer.h"

namespace engine {

std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!_instanced) {
        _instances.clear();
        for (const auto& shared : sharedMaterials) {
            auto copy = std::make_shared<Material>(shared ? *shared : Material{});
            copy->name += " (Instance)";
            _instances.push_back(std::move(copy));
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
    _instanced = false;
}

const Material* Renderer::MaterialAt(std::size_t index) const {
    if (_instanced && index < _instances.size()) return _instances[index].get();
    return index < sharedMaterials.size() ? sharedMaterials[index].get() : nullptr;
}

}  // namespace engine
