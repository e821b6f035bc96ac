#pragma once
// NavGeometry: the solids a navmesh is built from, gathered in world space.
//
//   NavGeometry geometry;
//   geometry.AddBox(floorToWorld, NavArea::Walkable);   // unit cube [-0.5, 0.5]^3 mapped to world
//   geometry.AddBox(rockToWorld, NavArea::Obstacle);
//
// A walkable box's top is ground where its slope allows; an obstacle is solid from its
// bottom to its top and its top is never ground, so agents walk around it.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class NavArea { Walkable, Obstacle };

struct NavBox {
    glm::mat4 toWorld{1.0f};  ///< maps the unit cube centred on the origin to world space
    NavArea area = NavArea::Walkable;
};

class NavGeometry {
public:
    void AddBox(const glm::mat4& boxToWorld, NavArea area) { _boxes.push_back({boxToWorld, area}); }
    void Clear() { _boxes.clear(); }

    const std::vector<NavBox>& Boxes() const { return _boxes; }
    bool HasWalkable() const;
    /// World-space bounds of the corners of the boxes of `area` (false when there are none).
    bool Bounds(NavArea area, glm::vec3& min, glm::vec3& max) const;

private:
    std::vector<NavBox> _boxes;
};

}  // namespace engine
