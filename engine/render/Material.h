#pragma once
// Material: how a renderer colours its mesh. Authored as a data asset
// ("materials/Wool" -> assets/materials/Wool.json: {"color": [1, 1, 1, 1]}) or inline
// in a renderer's "materials" array as the same object.
//
// Renderers share authored materials; Renderer::Materials() gives the renderer its own
// copies, so a blink on one sheep never recolours another.
#include "engine/assets/FieldCodecFwd.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};  ///< r, g, b, a in 0..1
    /// Texture asset path for the drawer; empty draws the plain colour.
    std::string texture;
};

/// A material field reads an asset path ("materials/Wool") or an inline material object.
template <>
struct FieldCodec<std::shared_ptr<const Material>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Material>& material, ReadContext& ctx);
};

}  // namespace engine
