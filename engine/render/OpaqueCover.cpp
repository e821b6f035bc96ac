#include "engine/render/OpaqueCover.h"

#include "engine/ui/Texture.h"

#include <bit>

namespace engine {

bool OpaqueCover::Covers(const UiDrawVertex* vertices, std::size_t count, const Texture* texture, glm::ivec2 target) {
    constexpr std::size_t kQuad = 6;
    if (count != kQuad) return false;
    glm::vec2 lo = vertices[0].position, hi = vertices[0].position;
    for (std::size_t i = 0; i < kQuad; ++i) {
        if (vertices[i].color.a != 255) return false;
        lo = glm::min(lo, vertices[i].position);
        hi = glm::max(hi, vertices[i].position);
    }
    if (lo.x > 0.0f || lo.y > 0.0f || hi.x < float(target.x) || hi.y < float(target.y)) return false;
    // Each vertex on a corner (bit 0: right, bit 1: top); the two triangles each leave out
    // one corner, and they fill the rectangle only when those corners are opposite.
    int leftOut[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 p = vertices[t * 3 + k].position;
            if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
            seen |= 1 << ((p.x == hi.x ? 1 : 0) | (p.y == hi.y ? 2 : 0));
        }
        if (std::popcount(unsigned(seen)) != 3) return false;
        leftOut[t] = std::countr_zero(~unsigned(seen) & 0xFu);
    }
    if ((leftOut[0] ^ leftOut[1]) != 3) return false;
    return !texture || texture->opaque;
}

}  // namespace engine
