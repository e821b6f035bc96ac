/*
 * Scans the gathered boxes afresh on every call, so the answers follow each AddBox or Clear.
 */
#include "engine/navigation/NavGeometry.h"

#include <algorithm>

namespace engine {

bool NavGeometry::HasWalkable() const {
    return std::any_of(_boxes.begin(), _boxes.end(), [](const NavBox& b) { return b.area == NavArea::Walkable; });
}

bool NavGeometry::Bounds(NavArea area, glm::vec3& min, glm::vec3& max) const {
    bool any = false;
    for (const NavBox& box : _boxes) {
        if (box.area != area) continue;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
            const glm::vec3 p(box.toWorld * local);
            // The first corner seeds both bounds, so the caller's values need no preset and stay
            // untouched when no box matches.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

}  // namespace engine
