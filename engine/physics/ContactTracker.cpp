/*
 * Compares the collider pairs touching after a step with those of the step before, and calls
 * handlers for the new ones. Gather turns contact points into samples, sorts and folds them into
 * one per pair, and queues an event for each pair that has just begun. Deliver walks that queue
 * afterwards. Samples hold raw pointers and are used only during Gather; events hold Refs, because
 * a handler may destroy what a later event names.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/CallMoment.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ObjectLink.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

ContactTracker::ContactTracker() {
    _samples.reserve(256);
    _previous.reserve(128);
    _current.reserve(128);
    _events.reserve(32);
}

Collider* ContactTracker::ColliderOf(const btCollisionObject& object, int index) {
    switch (object.getUserIndex()) {
        case kStaticCollider: return static_cast<Collider*>(object.getUserPointer());
        case kBodySolids:
        case kBodyTriggers: {
            const btCollisionShape* shape = object.getCollisionShape();
            if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());  // a lone collider's own
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Continuous-collision contacts come from a sweep of the whole body and name
            // no child: they count for its first solid collider.
            if (index < 0) index = 0;
            // Gather skips a point whose collider comes back null.
            if (index >= compound->getNumChildShapes()) return nullptr;
            return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
        }
        default: return nullptr;
    }
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    _samples.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* c0 = ColliderOf(object0, point.m_index0);
            Collider* c1 = ColliderOf(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The normal points from object1 toward object0: the impulse object0 received.
            glm::vec3 impulse0 = ToGlm(point.m_normalWorldOnB) * point.getAppliedImpulse();
            // Ordering by id gives a pair one key whichever way round Bullet stores it: ids 7 and
            // 3 always put 3 in the high half and 7 in the low. The impulse is negated when the
            // sides swap, so it stays the one that a received.
            const bool lowFirst = c0->_id < c1->_id;
            _samples.push_back(
                Sample{lowFirst ? (std::uint64_t(c0->_id) << 32 | c1->_id) : (std::uint64_t(c1->_id) << 32 | c0->_id),
                       lowFirst ? c0 : c1, lowFirst ? c1 : c0, lowFirst ? impulse0 : -impulse0,
                       point.getDistance() <= 0.0f || point.getAppliedImpulse() > 0.0f});
        }
    }
    // Brings a pair's points together for folding, and leaves _current sorted, which the next
    // step's binary search in _previous relies on.
    std::sort(_samples.begin(), _samples.end(), [](const Sample& x, const Sample& y) { return x.key < y.key; });

    _current.clear();
    for (std::size_t i = 0; i < _samples.size();) {
        Sample pair = _samples[i];
        for (++i; i < _samples.size() && _samples[i].key == pair.key; ++i) {
            pair.impulseOnA += _samples[i].impulseOnA;
            pair.touching = pair.touching || _samples[i].touching;
        }
        const bool wasTouching = std::binary_search(_previous.begin(), _previous.end(), pair.key);
        // A point at distance 0.01 with no impulse begins nothing, but it keeps a pair that was
        // already touching, so hovering around zero does not begin the same contact again.
        if (!pair.touching && !wasTouching) continue;
        _current.push_back(pair.key);
        if (!wasTouching) Queue(pair);
    }
    std::swap(_previous, _current);
}

// The bodies and trigger state are taken now, so a handler that changes them does not alter events
// already queued.
void ContactTracker::Queue(const Sample& pair) {
    _events.push_back(Event{pair.a, pair.b, pair.a->_body, pair.b->_body, pair.impulseOnA,
                            pair.a->_appliedTrigger || pair.b->_appliedTrigger});
}

void ContactTracker::Deliver() {
    // Every event is delivered to both sides as long as each side still exists; what a
    // handler does (disable, destroy, move anything) only affects later deliveries.
    for (const Event& event : _events) {
        if (Collider* a = event.a.Get())
            if (Collider* b = event.b.Get()) DeliverSide(*a, *b, event.bodyB.Get(), event.impulseOnA, event.trigger);
        // Both Refs are looked up again, since the first side's handlers may have destroyed either
        // collider.
        if (Collider* b = event.b.Get())
            if (Collider* a = event.a.Get()) DeliverSide(*b, *a, event.bodyA.Get(), -event.impulseOnA, event.trigger);
    }
    // Gather must not run from a handler: it would append to the queue the loop is walking.
    _events.clear();
}

void ContactTracker::DeliverSide(Collider& self, Collider& other, Body* otherBody, const glm::vec3& impulse,
                                 bool trigger) {
    if (!self.IsActiveAndEnabled()) return;
    Ref<Collider> selfRef(&self);
    Ref<SceneObject> own(&self.sceneObject());
    // The body's object hears first, then the collider's own object if it is a different one: for
    // a collider on a child, the body's components and then the child's.
    SceneObject& owner = self._body ? self._body->sceneObject() : self.sceneObject();
    const bool separate = &owner != &self.sceneObject();
    DeliverTo(owner, self, other, otherBody, impulse, trigger);
    if (separate && selfRef && own) DeliverTo(*own.Get(), self, other, otherBody, impulse, trigger);
}

void ContactTracker::DeliverTo(SceneObject& receiver, Collider& self, Collider& other, Body* otherBody,
                               const glm::vec3& impulse, bool trigger) {
    Ref<SceneObject> target(&receiver);
    Ref<Collider> selfRef(&self);
    Ref<Collider> otherRef(&other);
    Ref<Body> otherBodyRef(otherBody);
    for (std::size_t i = 0;; ++i) {
        SceneObject* object = target.Get();
        // Checked on each pass because the handler just called may have removed components or
        // destroyed one of these objects.
        if (!object || i >= object->ComponentCount() || !selfRef || !otherRef) return;
        Component& component = object->ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (trigger) {
            CallContained(LogTag::Physics, component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
        } else {
            // A body destroyed by an earlier handler reads as null, and the contact then names the
            // other collider's own object.
            Body* body = otherBodyRef.Get();
            const Contact contact{&self, &other, body, body ? &body->sceneObject() : &other.sceneObject(), impulse};
            CallContained(LogTag::Physics, component, "OnContactBegin", [&] { component.OnContactBegin(contact); });
        }
    }
}

}  // namespace engine
