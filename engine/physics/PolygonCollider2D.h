#pragma once
// PolygonCollider2D: a 2D shape of one or more closed outlines (paths) in the object's
// local x/y plane, shifted by `offset`. On an object with a Body2D (or below one with
// no Body2D of its own) it is part of that body, otherwise it is static.
//
//   auto& shape = obj.AddComponent<PolygonCollider2D>();
//   shape.SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
//   std::vector<glm::vec2> corners = shape.GetPath(0);
//
// Outlines may be concave; each is cut into triangles for Box2D.
#include "engine/core/Component.h"
#include "engine/physics/PolygonPath.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Body2D;
class Physics2DWorld;

class PolygonCollider2D : public ComponentOf<PolygonCollider2D> {
public:
    ~PolygonCollider2D() override;

    glm::vec2 offset{0.0f};          ///< authored: shifts every path (local units)
    std::vector<PolygonPath> paths;  ///< authored: at least one outline of at least 3 corners

    std::size_t PathCount() const { return paths.size(); }
    /// The corners of path `index` (empty when there is no such path).
    const std::vector<glm::vec2>& GetPath(std::size_t index) const;
    /// Replaces path `index`, or adds it when `index` is PathCount(); fewer than three
    /// corners or a farther index is refused with an error line.
    void SetPath(std::size_t index, const std::vector<glm::vec2>& points);
    /// Corners over all paths.
    std::size_t GetTotalPointCount() const;
    Body2D* attachedBody() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Body2D;
    friend class Physics2DWorld;

    /// Creates this shape's fixtures on `body`, whose origin is at `origin` turned by `angle`.
    void CreateFixtures(b2Body& body, const glm::vec2& origin, float angle);
    void DestroyFixtures();
    /// Leaves its body (which then rebuilds) or removes its own static body.
    void Detach();
    void MakeStatic();
    /// A static shape follows writes to its transform.
    void FollowStatic();

    Physics2DWorld* _world = nullptr;  // set while enabled
    Body2D* _body = nullptr;
    b2Body* _static = nullptr;  // own static body when no Body2D owns it
    std::vector<b2Fixture*> _fixtures;
    std::vector<glm::vec2> _triangles;  // scratch
    std::uint32_t _seenWriteCount = 0;
    int _slot = -1;
    bool _pending = false;
};

}  // namespace engine
