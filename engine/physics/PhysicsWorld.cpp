/*
 * Runs the Bullet world and decides which objects are in it. Enabling, disabling and listener
 * changes mostly just mark bodies and colliders pending; Flush, at the start of Step, then works
 * out ownership and rebuilds what was marked. A collider ends up either attached to the nearest
 * Body at or above it or static on its own. A disabled body whose objects are in Bullet moves from
 * _bodies to _parked, keeping its broadphase entries for a cheap return. _scratch is shared by
 * several methods, so each use clears it first and must be done with it before another begins.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PresizedSolver.h"
#include "engine/physics/SlotList.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

namespace {

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kPooledPairs;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime),
      _hook(runtime, FramePhase::PhysicsWorldStep, *this),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<PresizedSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(PairFilter::MakeCallback()),
      _contacts(std::make_unique<ContactTracker>()) {
    // Installed before any object is added, since Bullet asks the filter when it finds an overlap
    // and does not ask again for a pair it already holds.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders refresh their bounds themselves when moved (the moved list).
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBullet(_gravity));
    _listenerToken = _runtime.onCollisionListenerChanged.Subscribe(
        [this](Component& listener) { CollisionListenerChanged(listener); });
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) { return Service<PhysicsWorld>(runtime); }

PhysicsWorld* PhysicsWorld::Current() { return CurrentService<PhysicsWorld>(); }

PhysicsWorld::~PhysicsWorld() {
    // The subscribed callback captures this, so it has to go before the world does.
    _runtime.onCollisionListenerChanged.Unsubscribe(_listenerToken);
    // Whatever is still enabled lets go of this world (the runtime normally tears the
    // scenes down first, so this is for bodies outliving it in tests and tools).
    for (Body* body : _bodies) {
        body->RemoveFromWorld();
        body->_world = nullptr;
        body->_slot = -1;
        body->_pending = false;
    }
    for (Body* body : _parked) {
        // Parked bodies are linked through _parkedIn and have a null _world, so they need a loop
        // of their own; their objects still have entries in the broadphase.
        body->RemoveFromWorld();
        body->_parkedIn = nullptr;
        body->_parkedSlot = -1;
    }
    for (Collider* collider : _colliders) {
        collider->RemoveStatic();
        collider->_world = nullptr;
        collider->_slot = -1;
        collider->_pending = false;
    }
}

std::size_t PhysicsWorld::PairCount() const {
    return static_cast<std::size_t>(_broadphase->getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::SetGravity(const glm::vec3& metresPerSecondSquared) {
    _gravity = metresPerSecondSquared;
    _world->setGravity(ToBullet(_gravity));
    // Bullet keeps a gravity value in each rigid body as well as in the world, so the enabled
    // bodies have their settings applied again.
    for (Body* body : _bodies) body->ApplySettings(true);
}

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsWorldStep) Step(Time::FixedDeltaTime());
}

// The order matters: Flush settles membership, then poses are pulled from transforms, and the
// solver's room is reserved once the body count is final. PostStep follows the simulation, so the
// poses are current before any contact is delivered.
void PhysicsWorld::Step(float seconds) {
    Flush();
    for (Body* body : _bodies) body->PreStep();
    // The list holds transforms, not colliders, so the colliders are looked up on the moved
    // object. Those owned by a body, or belonging to another world, are passed over.
    _moved.Drain([this](Transform& moved) {
        _scratch.clear();
        moved.sceneObject().GetComponents<Collider>(_scratch);
        for (Collider* collider : _scratch)
            if (collider->_staticInWorld && collider->_world == this) collider->FollowStatic();
    });
    for (Body* body : _parked) body->KeepParkedEntries();
    _solver->ReserveFor(_bodies.size());
    // maxSubSteps 0: exactly one step of `seconds`, no interpolation.
    _world->stepSimulation(seconds, 0);
    for (Body* body : _bodies) body->PostStep();
    // Gathering ends before delivery starts, so a callback that enables or disables something does
    // not disturb the reading of Bullet's manifolds. Whatever it marks pending waits for the next
    // Step.
    _contacts->Gather(*_dispatcher);
    _contacts->Deliver();
}

// A listener can matter to several bodies: the one on its own object and the owners of the
// colliders there, which may sit higher up. Marking the same body twice is harmless, as
// MarkPending checks the flag.
void PhysicsWorld::CollisionListenerChanged(Component& listener) {
    SceneObject& object = listener.sceneObject();
    if (Body* body = object.GetComponent<Body>(); body && body->_world == this) MarkPending(*body);
    _scratch.clear();
    object.GetComponents<Collider>(_scratch);
    // A static collider pairs the same whoever listens (PairFilter.h): only bodies change.
    for (Collider* collider : _scratch)
        if (Body* owner = collider->_body; collider->_world == this && owner && owner->_world == this)
            MarkPending(*owner);
}

void PhysicsWorld::ShapeChanged(btCollisionObject& object) {
    // Bullet picks a pair's collision algorithm by the two shape types and caches it, so a cached
    // one must not outlive the old shape. The bounds follow at once, because forced bounds updates
    // are turned off for objects at rest.
    _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), _dispatcher.get());
    _world->updateSingleAabb(&object);
}

// Changing the bits alone would leave existing pairs as they are, because Bullet filters a pair
// when it is found. Example: a heard kinematic body (group 2, mask 15) meets a static collider
// (group 8, mask 3), as 2 & 3 and 8 & 15 are both nonzero. Once quiet it has group 4 and mask 3; 4
// & 3 is 0, so the pair is dropped.
void PhysicsWorld::Refilter(btCollisionObject& object, PairFilter::Bits filter) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy->m_collisionFilterGroup == filter.group && proxy->m_collisionFilterMask == filter.mask) return;
    proxy->m_collisionFilterGroup = filter.group;
    proxy->m_collisionFilterMask = filter.mask;
    struct DropRefused : btOverlapCallback {
        btBroadphaseProxy* proxy;
        btOverlapFilterCallback* filter;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true tells Bullet to remove the pair. Pairs without this proxy are left
            // alone.
            return (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy) &&
                   !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.proxy = proxy;
    drop.filter = _filter.get();
    _broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&drop, _dispatcher.get());
    // Looks for its overlaps again, as a teleport would (an object switched off has none).
    if (filter.mask != 0) _broadphase->setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, _dispatcher.get());
}

// A body parked here gets its old objects back; any other starts with none. Both are marked
// pending, so the next Flush rebuilds them with whatever changed in the meantime.
void PhysicsWorld::BodyEnabled(Body& body) {
    if (body._parkedIn == this) {
        SwapRemove(_parked, body, [](Body& b) -> int& { return b._parkedSlot; });
        body._parkedIn = nullptr;
        body._world = this;  // before Unpark, which puts the objects back in this world's lists
        body.Unpark();
    }
    body._world = this;
    body._slot = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    MarkPending(body);
}

void PhysicsWorld::BodyDisabled(Body& body) {
    // Leaving the pending list first keeps Flush from adding a disabled body to the world.
    ForgetPending(body);
    SwapRemove(_bodies, body, [](Body& b) -> int& { return b._slot; });
    body.StopMotion();  // an object enabled again starts at rest
    // A body with neither flag set has no objects in Bullet, so there is nothing to park.
    if (body._inWorld || body._triggersInWorld) {
        body.Park();
        body._parkedIn = this;
        body._parkedSlot = static_cast<int>(_parked.size());
        _parked.push_back(&body);
    }
    body._world = nullptr;
}

void PhysicsWorld::ParkedBodyGone(Body& body) {
    body.RemoveFromWorld();
    SwapRemove(_parked, body, [](Body& b) -> int& { return b._parkedSlot; });
    body._parkedIn = nullptr;
}

void PhysicsWorld::KeepEntry(btCollisionObject& object) {
    // The proxy's own bounds are written back, so the entry counts as touched without moving.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    _broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, _dispatcher.get());
}

void PhysicsWorld::Unlist(btCollisionObject& object) {
    // As removeCollisionObject does, without destroying the broadphase entry.
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    // The last object fills the gap and takes over its index. With 5 objects and index 1, object 4
    // moves to 1 and gets index 1; with index 4, the size after the pop is 4 and there is nothing
    // to correct.
    const int index = object.getWorldArrayIndex();
    objects.swap(index, objects.size() - 1);
    objects.pop_back();
    if (index < objects.size()) objects[index]->setWorldArrayIndex(index);
    object.setWorldArrayIndex(-1);
    if (btRigidBody* body = btRigidBody::upcast(&object)) _world->getNonStaticRigidBodies().remove(body);
}

void PhysicsWorld::Relist(btCollisionObject& object) {
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    // The index is the size before the push, which is the place the object is about to take.
    object.setWorldArrayIndex(objects.size());
    objects.push_back(&object);
    // Kinematic bodies do not count as static here, so they go back into this list too.
    if (btRigidBody* body = btRigidBody::upcast(&object); body && !body->isStaticObject())
        _world->getNonStaticRigidBodies().push_back(body);
}

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    collider._world = this;
    // The id comes from a running counter, so a collider that is enabled again gets a new one.
    collider._id = _nextColliderId++;
    collider._slot = static_cast<int>(_colliders.size());
    _colliders.push_back(&collider);
    MarkPending(collider);
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    if (Body* body = collider._body) {
        body->DetachCollider(collider);
        // An enabled body must be rebuilt without this collider. A disabled one is marked when it
        // is enabled again.
        if (body->_world) MarkPending(*body);
    }
    collider.RemoveStatic();
    ForgetPending(collider);
    SwapRemove(_colliders, collider, [](Collider& c) -> int& { return c._slot; });
    collider._world = nullptr;
}

void PhysicsWorld::MarkPending(Body& body) {
    if (body._pending) return;
    body._pending = true;
    _pendingBodies.push_back(&body);
}

void PhysicsWorld::MarkPending(Collider& collider) {
    if (collider._pending) return;
    collider._pending = true;
    _pendingColliders.push_back(&collider);
}

void PhysicsWorld::ForgetPending(Body& body) {
    if (!body._pending) return;
    body._pending = false;
    std::erase(_pendingBodies, &body);
}

void PhysicsWorld::ForgetPending(Collider& collider) {
    if (!collider._pending) return;
    collider._pending = false;
    std::erase(_pendingColliders, &collider);
}

void PhysicsWorld::Flush() {
    // Resolving a collider may mark its body pending: colliders first, then bodies.
    for (std::size_t i = 0; i < _pendingColliders.size(); ++i) {
        // The flag is cleared before the work, so that marks made during it are not lost. Looping
        // by index stays valid if the list grows.
        Collider& collider = *_pendingColliders[i];
        collider._pending = false;
        Resolve(collider);
    }
    _pendingColliders.clear();
    for (std::size_t i = 0; i < _pendingBodies.size(); ++i) {
        Body& body = *_pendingBodies[i];
        body._pending = false;
        // Adopt runs first so that the rebuild sees the full set of colliders, and the body enters
        // the world with its finished shape.
        Adopt(body);
        body.Rebuild();
        body.AddToWorld();
    }
    _pendingBodies.clear();
}

// Moves a collider from whatever holds it now to its present owner. The former body is marked too,
// as it still has the old shape; with no owner the collider becomes static.
void PhysicsWorld::Resolve(Collider& collider) {
    // The nearest Body on the object or above it owns the collider, enabled or not: a
    // collider under a disabled body is out of the world rather than static.
    Body* owner = collider.sceneObject().GetComponentInParent<Body>(true);
    if (collider._body && collider._body != owner) {
        Body* previous = collider._body;
        previous->DetachCollider(collider);
        if (previous->_world) MarkPending(*previous);
    }
    if (owner) {
        collider.RemoveStatic();
        if (collider._body != owner) owner->AttachCollider(collider);
        if (owner->_world) MarkPending(*owner);
        return;
    }
    collider.AddStatic();
}

void PhysicsWorld::Adopt(Body& body) {
    // Handles colliders enabled earlier: one on a child object may have become static before this
    // body existed. A collider below a nested Body fails the nearest-owner test and stays with
    // that one.
    _scratch.clear();
    body.sceneObject().GetComponentsInChildren<Collider>(_scratch);
    for (Collider* collider : _scratch)
        if (collider->_world && collider->_body != &body &&
            collider->sceneObject().GetComponentInParent<Body>(true) == &body) {
            collider->RemoveStatic();
            if (collider->_body) collider->_body->DetachCollider(*collider);
            body.AttachCollider(*collider);
        }
}

}  // namespace engine
