#pragma once
// Physics2DWorld: the runtime's 2D physics service over Box2D; Body2D and
// PolygonCollider2D enlist themselves when enabled.
//
//   Physics2DWorld::Of(runtime).SetGravity({0.0f, -9.81f});
//
// One Step per fixed step (the PhysicsWorldStep phase): enlist what was enabled,
// follow transforms, simulate, write dynamic bodies' poses back. 2D contacts are not
// reported: nothing in the game listens for them.
#include "engine/core/FrameHook.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class b2World;

namespace engine {

class Body2D;
class PolygonCollider2D;

class Physics2DWorld : public FrameHook {
public:
    explicit Physics2DWorld(Runtime& runtime);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    /// The runtime's 2D world, made on first use.
    static Physics2DWorld& Of(Runtime& runtime);
    /// The current runtime's 2D world, for a caller that holds no runtime; null without one.
    static Physics2DWorld* Current();

    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& metresPerSecondSquared);
    void Step(float seconds);
    void RunPhase(FramePhase phase) override;

private:
    friend class Body2D;
    friend class PolygonCollider2D;

    void BodyEnabled(Body2D& body);
    void BodyDisabled(Body2D& body);
    void ColliderEnabled(PolygonCollider2D& collider);
    void ColliderDisabled(PolygonCollider2D& collider);
    void MarkPending(Body2D& body);
    void MarkPending(PolygonCollider2D& collider);
    void Flush();
    b2World& box2d() { return *_world; }

    Runtime& _runtime;
    ScopedFrameHook _hook;
    std::unique_ptr<b2World> _world;
    std::vector<Body2D*> _bodies;
    std::vector<PolygonCollider2D*> _colliders;
    std::vector<Body2D*> _pendingBodies;
    std::vector<PolygonCollider2D*> _pendingColliders;
};

}  // namespace engine
