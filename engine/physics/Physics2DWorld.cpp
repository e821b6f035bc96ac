/*
 * Keeps a Box2D world in line with the enabled Body2D and PolygonCollider2D components. Enabling a
 * component lists it and marks it pending; its fixtures are settled later, by the Flush that opens
 * Step. Flush handles colliders before bodies, because placing a collider marks the body it joins
 * for a rebuild. Components and world hold raw pointers to one another, so disabling a component
 * unlinks it and the destructor nulls the links that are left.
 */
#include "engine/physics/Physics2DWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SlotList.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

Physics2DWorld::Physics2DWorld(Runtime& runtime)
    // After the 3D world (order 0): the two never meet, the order only keeps runs repeatable.
    : _runtime(runtime),
      _hook(runtime, FramePhase::PhysicsWorldStep, *this, 1),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

Physics2DWorld& Physics2DWorld::Of(Runtime& runtime) { return Service<Physics2DWorld>(runtime); }

Physics2DWorld* Physics2DWorld::Current() { return CurrentService<Physics2DWorld>(); }

Physics2DWorld::~Physics2DWorld() {
    // Box2D frees every body and fixture with the world: forget them first.
    for (Body2D* body : _bodies) {
        body->_body = nullptr;
        body->_world = nullptr;
    }
    for (PolygonCollider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_static = nullptr;
        // A null _world makes the collider's own destructor and OnDisable skip ColliderDisabled,
        // which would otherwise call into a freed world.
        collider->_world = nullptr;
    }
}

glm::vec2 Physics2DWorld::Gravity() const {
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::SetGravity(const glm::vec2& metresPerSecondSquared) {
    _world->SetGravity(b2Vec2(metresPerSecondSquared.x, metresPerSecondSquared.y));
}

void Physics2DWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsWorldStep) Step(Time::FixedDeltaTime());
}

// Flush comes first so that what was enabled since the last step takes part in this one.
// Transforms are followed before the simulation, and PostStep runs once the new poses exist.
void Physics2DWorld::Step(float seconds) {
    Flush();
    for (Body2D* body : _bodies) body->PreStep(seconds);
    for (PolygonCollider2D* collider : _colliders)
        if (collider->_static) collider->FollowStatic();
    // Box2D runs 8 velocity and 3 position iterations for the step.
    _world->Step(seconds, 8, 3);
    for (Body2D* body : _bodies) body->PostStep();
}

void Physics2DWorld::MarkPending(Body2D& body) {
    if (body._pending) return;
    body._pending = true;
    _pendingBodies.push_back(&body);
}

// The flag keeps a collider in the list once, however many SetPath calls come between two steps.
void Physics2DWorld::MarkPending(PolygonCollider2D& collider) {
    if (collider._pending) return;
    collider._pending = true;
    _pendingColliders.push_back(&collider);
}

void Physics2DWorld::BodyEnabled(Body2D& body) {
    body._world = this;
    body._slot = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    body.CreateBody();
    MarkPending(body);
}

void Physics2DWorld::BodyDisabled(Body2D& body) {
    for (PolygonCollider2D* collider : body._colliders) collider->_fixtures.clear();  // go with the body
    _world->DestroyBody(body._body);
    body._body = nullptr;
    if (body._pending) std::erase(_pendingBodies, &body), body._pending = false;
    SwapRemove(_bodies, body, [](Body2D& b) -> int& { return b._slot; });
    body._world = nullptr;
}

void Physics2DWorld::ColliderEnabled(PolygonCollider2D& collider) {
    collider._world = this;
    collider._slot = static_cast<int>(_colliders.size());
    _colliders.push_back(&collider);
    MarkPending(collider);
}

void Physics2DWorld::ColliderDisabled(PolygonCollider2D& collider) {
    // Detach reaches Box2D and marks the body through collider._world, so that pointer is nulled
    // last.
    collider.Detach();
    if (collider._pending) std::erase(_pendingColliders, &collider), collider._pending = false;
    SwapRemove(_colliders, collider, [](PolygonCollider2D& c) -> int& { return c._slot; });
    collider._world = nullptr;
}

void Physics2DWorld::Flush() {
    for (PolygonCollider2D* collider : _pendingColliders) {
        collider->_pending = false;
        // Detaching first lets a collider that is already placed pass through again: its old
        // fixtures go, and its body's list does not get it twice.
        collider->Detach();
        // The nearest Body2D on the object or above owns it; none: a static shape.
        if (Body2D* owner = collider->sceneObject().GetComponentInParent<Body2D>(true)) {
            collider->_body = owner;
            owner->_colliders.push_back(collider);
            // A disabled owner just lists the collider. BodyEnabled marks the body pending, so the
            // rebuild waits until then.
            if (owner->_world) MarkPending(*owner);
        } else {
            collider->MakeStatic();
        }
    }
    _pendingColliders.clear();
    for (Body2D* body : _pendingBodies) {
        body->_pending = false;
        body->Rebuild();
    }
    _pendingBodies.clear();
}

}  // namespace engine
