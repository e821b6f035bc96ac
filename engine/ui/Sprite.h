#pragma once
// Sprite: a named rectangle of a texture with a nine-slice border, found by name in the
// sprite atlas (assets/sprites/atlas.json). Authored fields name a sprite by its name:
//
//   "sprite": "heart"
//
// A name the atlas does not know logs once and gives a sprite marked `missing`, which
// images draw as nothing (an absent sprite, null, draws a plain coloured rectangle).
#include "engine/assets/FieldCodecFwd.h"
#include "engine/ui/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    glm::vec4 rect{0.0f};    ///< x, y (from the top-left), width, height in texture pixels
    glm::vec4 border{0.0f};  ///< left, bottom, right, top in pixels (nine-slice)
    glm::vec2 uvMin{0.0f};   ///< top-left corner
    glm::vec2 uvMax{1.0f};   ///< bottom-right corner
    bool missing = false;

    glm::vec2 size() const { return {rect.z, rect.w}; }
    bool HasBorder() const { return border != glm::vec4(0.0f); }
};

namespace detail {
bool ReadSpriteField(const nlohmann::json& j, std::shared_ptr<const Sprite>& sprite, ReadContext& ctx);
}

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Sprite>& sprite, ReadContext& ctx) {
        return detail::ReadSpriteField(j, sprite, ctx);
    }
};

}  // namespace engine
