#include "engine/render/BlobShadow.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

std::optional<BlobShadow::Disc> BlobShadow::GroundDisc() const {
    const glm::vec3 p = transform().Position();
    // Below the ground (sunk into a hole, or a fall) it stays full size.
    const float height = std::max(p.y - groundHeight, 0.0f);
    const float left = fadeHeight > 0.0f ? 1.0f - height / fadeHeight : 1.0f;
    if (left <= 0.0f || radius <= 0.0f) return std::nullopt;
    return Disc{{p.x, groundHeight, p.z}, radius * (0.5f + 0.5f * left), {glm::vec3(color), color.a * left}};
}

}  // namespace engine
