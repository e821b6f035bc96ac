#pragma once
// ContactTracker: turns Bullet's manifolds into contact-begin and trigger-enter events.
// After each step, Gather collects the collider pairs that touch (a point at distance
// <= 0 or one the solver pushed on; a pair already touching stays so while Bullet
// keeps points for it) and queues the pairs that were not touching a step before;
// Deliver then calls both sides. Pairs are per collider, so a child collider that
// starts touching while its body already touches begins a contact of its own.
//
//   tracker.Gather(dispatcher);   // right after stepSimulation
//   tracker.Deliver();            // handlers may destroy, disable or move anything
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class btDispatcher;
class btCollisionObject;

namespace engine {

class Body;
class Collider;
class SceneObject;

class ContactTracker {
public:
    ContactTracker();
    void Gather(btDispatcher& dispatcher);
    void Deliver();

    /// The collider of a Bullet object that a manifold point names by child `index` (a
    /// body with a lone collider has no children: its shape is that collider's).
    static Collider* ColliderOf(const btCollisionObject& object, int index);

private:
    struct Sample {
        std::uint64_t key;
        Collider* a;  // the collider with the lower id
        Collider* b;
        glm::vec3 impulseOnA;
        bool touching;
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Body> bodyA;
        Ref<Body> bodyB;
        glm::vec3 impulseOnA;
        bool trigger;
    };
    void Queue(const Sample& pair);
    static void DeliverSide(Collider& self, Collider& other, Body* otherBody, const glm::vec3& impulse, bool trigger);
    static void DeliverTo(SceneObject& receiver, Collider& self, Collider& other, Body* otherBody,
                          const glm::vec3& impulse, bool trigger);

    std::vector<Sample> _samples;
    std::vector<std::uint64_t> _previous;  // sorted keys of the pairs touching after the last step
    std::vector<std::uint64_t> _current;
    std::vector<Event> _events;
};

}  // namespace engine
