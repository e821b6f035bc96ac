/*
 * Turns authored outlines into Box2D triangles, either on the owning Body2D or on a static body of
 * the collider's own. Changes are not applied at once: SetPath marks the collider pending, and the
 * world's Flush calls Detach and then MakeStatic or hands it to a body. A static shape afterwards
 * follows its transform by comparing write counts, without rebuilding its fixtures.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Location.h"
#include "engine/physics/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

namespace {

// Measures where the rotated x axis points in the x/y plane. A quarter turn about z sends (1, 0,
// 0) to (0, 1, 0), and atan2(1, 0) gives about 1.57 radians.
float AngleOf(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

}  // namespace

PolygonCollider2D::~PolygonCollider2D() {
    // ColliderDisabled nulls _world, so a collider that was disabled before its destruction is not
    // removed twice.
    if (_world) _world->ColliderDisabled(*this);
}

void PolygonCollider2D::OnEnable() { Physics2DWorld::Current()->ColliderEnabled(*this); }

void PolygonCollider2D::OnDisable() {
    if (_world) _world->ColliderDisabled(*this);
}

const std::vector<glm::vec2>& PolygonCollider2D::GetPath(std::size_t index) const {
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const std::vector<glm::vec2> none;
    return index < paths.size() ? paths[index].points : none;
}

void PolygonCollider2D::SetPath(std::size_t index, const std::vector<glm::vec2>& points) {
    // An index equal to the path count is allowed and appends. With 2 paths, 0 and 1 replace, 2
    // adds, and 3 is refused.
    if (points.size() < 3 || index > paths.size()) {
        Log::Error(LogTag::Physics, "{}: PolygonCollider2D path {}: {}; the path is left as it was",
                   Location(sceneObject()), index,
                   points.size() < 3 ? "a path needs at least 3 points" : "no such path");
        return;
    }
    if (index == paths.size()) paths.emplace_back();
    paths[index].points = points;
    // A collider that is not enabled needs no mark, since ColliderEnabled makes one.
    if (_world) _world->MarkPending(*this);
}

std::size_t PolygonCollider2D::GetTotalPointCount() const {
    std::size_t n = 0;
    for (const PolygonPath& path : paths) n += path.points.size();
    return n;
}

// Corners go from path space to world space and then into the body's frame, by subtracting the
// origin and turning by -angle. With origin (2, 0) and a quarter turn, world point (2, 1) gives d
// = (0, 1) and ends at (1, 0). Fixtures are appended to _fixtures, so the old ones must be gone
// before the call.
void PolygonCollider2D::CreateFixtures(b2Body& body, const glm::vec2& origin, float angle) {
    _triangles.clear();
    for (const PolygonPath& path : paths) path.Triangulate(_triangles);
    const Transform& t = transform();
    const float c = std::cos(-angle), s = std::sin(-angle);
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        b2Vec2 corners[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 world = t.TransformPoint(glm::vec3(_triangles[i + k] + offset, 0.0f));
            const glm::vec2 d(world.x - origin.x, world.y - origin.y);
            corners[k] = b2Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        }
        // Box2D welds corners closer than its slop and needs some area: skip slivers.
        const float area = b2Cross(corners[1] - corners[0], corners[2] - corners[0]);
        // The cross product is twice the signed area; taking its absolute value accepts either
        // winding.
        if (std::abs(area) < b2_linearSlop * b2_linearSlop) continue;
        b2PolygonShape shape;
        shape.Set(corners, 3);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        _fixtures.push_back(body.CreateFixture(&def));
    }
}

void PolygonCollider2D::DestroyFixtures() {
    // The fixtures must still exist here, as each is asked for its body. Whoever destroys the body
    // first has to clear this list, as BodyDisabled does.
    for (b2Fixture* fixture : _fixtures) fixture->GetBody()->DestroyFixture(fixture);
    _fixtures.clear();
}

void PolygonCollider2D::Detach() {
    DestroyFixtures();
    // Runs after DestroyFixtures, because destroying the static body would free its fixtures as
    // well.
    if (_static) {
        _world->box2d().DestroyBody(_static);
        _static = nullptr;
    }
    if (Body2D* body = _body) {
        std::erase(body->_colliders, this);
        _body = nullptr;
        if (body->_world) _world->MarkPending(*body);
    }
}

void PolygonCollider2D::MakeStatic() {
    const Transform& t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    const glm::vec2 origin(t.Position().x, t.Position().y);
    def.position = b2Vec2(origin.x, origin.y);
    def.angle = AngleOf(t.Rotation());
    _static = _world->box2d().CreateBody(&def);
    // Recording the count now lets the FollowStatic call in the same step return early.
    _seenWriteCount = t.writeCount();
    CreateFixtures(*_static, origin, def.angle);
}

void PolygonCollider2D::FollowStatic() {
    const Transform& t = transform();
    if (t.writeCount() == _seenWriteCount) return;
    _seenWriteCount = t.writeCount();
    // The fixtures are stored relative to the static body, so moving that body carries them along.
    _static->SetTransform(b2Vec2(t.Position().x, t.Position().y), AngleOf(t.Rotation()));
}

}  // namespace engine
