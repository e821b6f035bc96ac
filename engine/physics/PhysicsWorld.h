#pragma once
// PhysicsWorld: the runtime's 3D physics service over Bullet. Bodies and colliders
// enlist themselves when enabled; nothing else needs to call it.
//
//   PhysicsWorld& physics = PhysicsWorld::Of(runtime);
//   physics.SetGravity({0.0f, -9.81f, 0.0f});
//
// One Step per fixed step (the runtime's PhysicsWorldStep phase, after every
// OnPhysicsStep): enlist what was enabled, follow transforms (writes teleport, kinematic
// bodies move to their transform, static colliders whose transforms were written move),
// simulate one fixed step, write dynamic bodies' poses back, then deliver the contacts
// and triggers that began, to both sides. An unmoved static collider costs nothing.
//
// A disabled body stays in Bullet, parked: it meets nothing and is not simulated, but
// keeps its broadphase entries, so a pooled object coming back allocates nothing (Bullet
// allocates an entry and tree nodes for each object added, and a node each time an
// entry moves between its broadphase's two trees: parked entries are kept in the
// moving one, at about 50 instructions a step each). A destroyed body leaves Bullet.
//
// Which pairs report when both sides listen (D dynamic, K kinematic, S static = a
// collider without a body):
//
//               | D solid  K solid  S solid | D trigger  K trigger  S trigger
//   ------------+---------------------------+--------------------------------
//   D solid     | contact  contact  contact | trigger    trigger    trigger
//   K solid     | contact  contact  contact | trigger    trigger    trigger
//   S solid     | contact  contact  -       | trigger    trigger    -
//   D trigger   | trigger  trigger  trigger | trigger    trigger    trigger
//   K trigger   | trigger  trigger  trigger | trigger    trigger    trigger
//   S trigger   | trigger  trigger  -       | trigger    trigger    -
//
// Every pair reports except static with static and colliders of one body; a pair with
// a trigger reports OnTriggerEnter, else OnContactBegin. Only pairs with a dynamic
// solid side push. A body with detectCollisions off pairs with nothing. A pair with no
// dynamic side is only looked at while a kinematic side is heard: a live component that
// takes contact or trigger calls on the body's object or a collider's of it; a static
// collider's listener hears a kinematic body only when the body is heard (PairFilter.h).
#include "engine/core/Event.h"
#include "engine/core/FrameHook.h"
#include "engine/core/MovedTransforms.h"
#include "engine/physics/PairFilter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btOverlapFilterCallback;

namespace engine {

class Body;
class Collider;
class Component;
class ContactTracker;
class PresizedSolver;

class PhysicsWorld : public FrameHook {
public:
    /// Pairs (contact manifolds, collision algorithms) Bullet's pools hold, made and written
    /// through when the world is: Bullet's default of 4,096 is 4.4 MB. Our scenes meet far
    /// fewer at once (peaks measured: 26 in a level, 7 in BenchArena, 117 with 512
    /// chasers); past the pool Bullet's dispatcher takes each further one from the heap.
    static constexpr int kPooledPairs = 256;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The runtime's world, made on first use.
    static PhysicsWorld& Of(Runtime& runtime);
    /// The current runtime's world, for a caller that holds no runtime; null without one.
    static PhysicsWorld* Current();

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& metresPerSecondSquared);

    /// One fixed step of `seconds` game time (the runtime passes Time::FixedDeltaTime()).
    void Step(float seconds);
    void RunPhase(FramePhase phase) override;
    /// A listener went live or down: the bodies and colliders it hears for get their
    /// pair filters again before the next step.
    void CollisionListenerChanged(Component& listener);

    /// Live bodies (for tools and tests).
    std::size_t BodyCount() const { return _bodies.size(); }
    /// Overlapping pairs the pair filter let through (each one meets the narrowphase).
    std::size_t PairCount() const;

private:
    friend class Body;
    friend class Collider;

    void BodyEnabled(Body& body);
    void BodyDisabled(Body& body);
    /// A parked body is destroyed: its objects leave Bullet.
    void ParkedBodyGone(Body& body);
    /// Keeps a parked object's broadphase entry where it is: an entry left untouched for
    /// a step moves to the broadphase's tree of resting entries, and back when it moves.
    void KeepEntry(btCollisionObject& object);
    /// Takes `object` (in the world) out of the lists Bullet walks each step (bounds,
    /// islands, integration), or puts it back at their end; its broadphase entry stays.
    void Unlist(btCollisionObject& object);
    void Relist(btCollisionObject& object);
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void MarkPending(Body& body);
    void MarkPending(Collider& collider);
    void ForgetPending(Body& body);
    void ForgetPending(Collider& collider);
    /// Settles enlistments made since the last step: which body each collider joins.
    void Flush();
    void Resolve(Collider& collider);
    /// A body enabled after its colliders takes the ones below it that are its own.
    void Adopt(Body& body);
    /// `object` (in the world) has another shape: its pairs start over.
    void ShapeChanged(btCollisionObject& object);
    /// Gives `object` (in the world) `filter`: pairs it now refuses go, pairs it now
    /// accepts are found at once.
    void Refilter(btCollisionObject& object, PairFilter::Bits filter);
    btDiscreteDynamicsWorld& bullet() { return *_world; }

    Runtime& _runtime;
    EventToken _listenerToken = 0;
    ScopedFrameHook _hook;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<PresizedSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<ContactTracker> _contacts;
    std::vector<Body*> _bodies;         // enabled bodies
    std::vector<Body*> _parked;         // disabled bodies whose objects stay in Bullet
    std::vector<Collider*> _colliders;  // enabled colliders
    MovedTransforms _moved;             // written transforms of static colliders
    std::vector<Body*> _pendingBodies;
    std::vector<Collider*> _pendingColliders;
    std::vector<Collider*> _scratch;
    std::uint32_t _nextColliderId = 1;
};

}  // namespace engine
