/*
 * Decodes a material field from JSON: null gives an empty pointer, an object becomes a new
 * Material of its own, and other values go to the asset loader.
 */
#include "engine/render/Material.h"

#include "engine/assets/FieldCodec.h"

namespace engine {

bool FieldCodec<std::shared_ptr<const Material>>::Read(const nlohmann::json& j,
                                                       std::shared_ptr<const Material>& material, ReadContext& ctx) {
    // Cleared first, so a failed read leaves null, not the previous material.
    material.reset();
    if (j.is_null()) return true;
    if (j.is_object()) {
        auto inline_ = std::make_shared<Material>();
        if (!detail::ReadRecord(j, inline_.get(), typeid(Material), ctx)) return false;
        material = std::move(inline_);
        return true;
    }
    auto loaded = detail::LoadAsset(j, typeid(Material), ctx);
    if (!loaded) return false;
    material = std::static_pointer_cast<const Material>(loaded);
    return true;
}

}  // namespace engine
