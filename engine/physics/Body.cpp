/*
 * Keeps a Bullet rigid body, and a separate collision object for trigger volumes, in step with a
 * scene object's transform, authored fields and colliders. Before a step, PreStep applies changed
 * fields, follows the colliders and hands transform changes to Bullet; afterwards PostStep writes
 * the simulated pose back. Rebuild sorts the colliders into a solid and a trigger shape, and the
 * add, remove, park and unpark methods move both objects in and out of the world. Bullet's frame
 * is the shape's centre, so poses are converted through the shape's offset: Bullet pose = object
 * pose * offset.
 */
#include "engine/physics/Body.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Location.h"
#include "engine/physics/ObjectLink.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Drag is what designers think in: the fraction of velocity lost per second, each fixed
// step keeping (1 - drag * step). Bullet damps each step by (1 - damping)^step, so the
// damping that loses the same per step is 1 - (1 - drag * step)^(1 / step).
float DampingFromDrag(float drag) {
    const float step = Time::FixedDeltaTime();
    const float kept = 1.0f - drag * step;
    // A drag that takes all velocity within one step, such as 50 at a step of 0.02 s, becomes full
    // damping; a negative base would make pow return NaN.
    if (kept <= 0.0f) return 1.0f;
    // At a step of 0.02 s a drag of 1 keeps 0.98 per step, which is 0.98^50 = 0.364 per second, so
    // the damping is 0.636.
    return 1.0f - std::pow(kept, 1.0f / step);
}

// Bullet multiplies forces and impulses by this factor, axis by axis: 0 for a frozen axis, 1 for a
// free one. Freezing only the second axis gives (1, 0, 1).
btVector3 Factor(BodyConstraints c, BodyConstraints x, BodyConstraints y, BodyConstraints z) {
    return btVector3(HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f);
}

}  // namespace

Body::Body()
    : _solidShape(std::make_unique<BodyShape>()),
      _triggerShape(std::make_unique<BodyShape>()),
      _triggers(std::make_unique<btCollisionObject>()) {
    // The zero mass holds only until Rebuild applies the authored fields.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &_solidShape->shape());
    _rigid = std::make_unique<btRigidBody>(info);
    // Both Bullet objects lead back to this Body by their user pointer; the user index tells the
    // solids from the triggers.
    _rigid->setUserPointer(this);
    _rigid->setUserIndex(kBodySolids);
    _triggers->setCollisionShape(&_triggerShape->shape());
    // Moved by hand along with the body, and reports overlaps without pushing anything. It is kept
    // from falling asleep, so its overlaps do not depend on the rigid body being awake.
    _triggers->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _triggers->forceActivationState(DISABLE_DEACTIVATION);
    _triggers->setUserPointer(this);
    _triggers->setUserIndex(kBodyTriggers);
}

Body::~Body() {
    if (_world) _world->BodyDisabled(*this);
    if (_parkedIn) _parkedIn->ParkedBodyGone(*this);
    // Colliders left behind look for a new owner (or become static) before the next step.
    for (Collider* collider : _colliders) {
        collider->_body = nullptr;
        if (collider->_world) collider->_world->MarkPending(*collider);
    }
}

void Body::OnEnable() { PhysicsWorld::Current()->BodyEnabled(*this); }

void Body::OnDisable() {
    if (_world) _world->BodyDisabled(*this);
}

// Reads the applied setting rather than the authored field, so it matches what Bullet holds even
// when isKinematic was written since.
bool Body::dynamic() const { return !_applied.isKinematic; }

// Repairs the authored fields themselves, not just the returned copy, so a bad value is reported
// once instead of at each step.
Body::Settings Body::Validated() {
    const auto check = [this](float& value, const char* field, bool positive, float fallback) {
        // Tests for what passes, so a NaN fails as well and is replaced.
        if (positive ? value > 0.0f : value >= 0.0f) return;
        Log::Error(LogTag::Physics, "{}: Body field '{}': must be {}, got {}; using {}", Location(sceneObject()), field,
                   positive ? "above 0" : "0 or more", value, fallback);
        value = fallback;
    };
    check(mass, "mass", true, 1.0f);
    check(drag, "drag", false, 0.0f);
    check(angularDrag, "angularDrag", false, 0.0f);
    check(friction, "friction", false, 0.5f);
    if (bounciness < 0.0f || bounciness > 1.0f) {
        Log::Error(LogTag::Physics, "{}: Body field 'bounciness': must be 0 to 1, got {}; using 0",
                   Location(sceneObject()), bounciness);
        bounciness = 0.0f;
    }
    return Settings{mass,        drag,     angularDrag, useGravity, isKinematic, detectCollisions,
                    constraints, friction, bounciness};
}

// Compares the authored fields with what Bullet was last given and stops when they agree, so
// calling it before each step and from each setter costs little. `force` runs it regardless, for a
// changed shape: the mass properties depend on it even when no field has changed.
void Body::ApplySettings(bool force) {
    const Settings wanted{mass,        drag,     angularDrag, useGravity, isKinematic, detectCollisions,
                          constraints, friction, bounciness};
    if (!force && wanted == _applied) return;
    const Settings next = Validated();
    // Bullet keeps kinematic bodies apart from dynamic ones and caches broadphase pairs
    // (where detectCollisions is decided): both changes need the body re-added.
    const bool readd = _inWorld &&
                       (next.isKinematic != _applied.isKinematic || next.detectCollisions != _applied.detectCollisions);
    // Out before the flags change and back in at the end, when they are complete, since Bullet
    // sorts a body into its lists as it is added.
    if (readd) RemoveFromWorld();
    _applied = next;

    int flags = _rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (next.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    UpdateMassProperties();
    _rigid->setCollisionFlags(flags);  // after the mass: a zero mass marks the body static
    if (next.isKinematic) {
        // A kinematic body is moved from outside and must not fall asleep.
        _rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else if (_rigid->getActivationState() == DISABLE_DEACTIVATION) {
        // setActivationState would leave DISABLE_DEACTIVATION in place, so the state is forced.
        // The timer restarts so that the body does not doze off at once.
        _rigid->forceActivationState(ACTIVE_TAG);
        _rigid->setDeactivationTime(0.0f);
    }
    _rigid->setDamping(DampingFromDrag(next.drag), DampingFromDrag(next.angularDrag));
    _rigid->setFriction(next.friction);
    _rigid->setRestitution(next.bounciness);
    const BodyConstraints c = next.constraints;
    _rigid->setLinearFactor(Factor(c, BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                                   BodyConstraints::FreezePositionZ));
    _rigid->setAngularFactor(Factor(c, BodyConstraints::FreezeRotationX, BodyConstraints::FreezeRotationY,
                                    BodyConstraints::FreezeRotationZ));
    if (next.useGravity) {
        _rigid->setFlags(_rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force worked out from the mass, so this has to follow
        // UpdateMassProperties. The fallback serves a body without a world; adding a dynamic body
        // gives it the world's own gravity.
        _rigid->setGravity(ToBullet(_world ? _world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f)));
    } else {
        // Without this flag Bullet would set the world's gravity again when the body is added.
        _rigid->setFlags(_rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (readd) AddToWorld();
}

// The inertia comes from the solid shape alone; triggers add none. Without solids it stays zero,
// which Bullet takes as a body that no torque can turn, though forces still move it.
void Body::UpdateMassProperties() {
    if (_applied.isKinematic) {
        _rigid->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!_solidShape->empty()) _solidShape->shape().calculateLocalInertia(_applied.mass, inertia);
        _rigid->setMassProps(_applied.mass, inertia);
    }
    // Bullet turns with a world-space tensor derived from the local inertia and the rotation,
    // which would be stale without this.
    _rigid->updateInertiaTensor();
}

// The setters write the authored field and apply it at once. A field written directly takes effect
// with the next setter, force or velocity call, or in PreStep.
void Body::SetMass(float kilograms) { mass = kilograms, ApplySettings(); }
void Body::SetDrag(float perSecond) { drag = perSecond, ApplySettings(); }
void Body::SetAngularDrag(float perSecond) { angularDrag = perSecond, ApplySettings(); }
void Body::SetUseGravity(bool use) { useGravity = use, ApplySettings(); }
void Body::SetKinematic(bool kinematic) { isKinematic = kinematic, ApplySettings(); }
void Body::SetDetectCollisions(bool detect) { detectCollisions = detect, ApplySettings(); }
void Body::SetConstraints(BodyConstraints frozen) { constraints = frozen, ApplySettings(); }

glm::vec3 Body::Velocity() const {
    // For a kinematic body spinning at 2 rad/s about an origin 0.5 m from the shape's centre,
    // Bullet reports 1 m/s at the centre; the term below takes that away and leaves the origin's
    // 0.
    btVector3 velocity = _rigid->getLinearVelocity();
    // Bullet's is the velocity of the shape's centre; a kinematic body's move is its origin's.
    if (_applied.isKinematic)
        velocity -=
            _rigid->getAngularVelocity().cross(_rigid->getWorldTransform().getOrigin() - SimulatedPose().getOrigin());
    return ToGlm(velocity);
}
glm::vec3 Body::AngularVelocity() const { return ToGlm(_rigid->getAngularVelocity()); }

// Pending field changes go in first, so the kinematic test and the frozen axes are current. A zero
// velocity wakes nothing: a sleeping body told to stop stays asleep.
void Body::SetVelocity(const glm::vec3& metresPerSecond) {
    ApplySettings();
    if (_applied.isKinematic) return;
    _rigid->setLinearVelocity(ToBullet(metresPerSecond) * _rigid->getLinearFactor());
    if (metresPerSecond != glm::vec3(0.0f)) WakeUp();
}

void Body::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    ApplySettings();
    if (_applied.isKinematic) return;
    _rigid->setAngularVelocity(ToBullet(radiansPerSecond) * _rigid->getAngularFactor());
    if (radiansPerSecond != glm::vec3(0.0f)) WakeUp();
}

// Bullet leads the pose of a simulated dynamic body; the transform leads that of a kinematic body
// or one that is not simulated.
glm::vec3 Body::Position() const {
    if (simulated() && dynamic()) return ToGlm(SimulatedPose().getOrigin());
    return transform().Position();
}

glm::quat Body::Rotation() const {
    if (simulated() && dynamic()) return ToGlm(SimulatedPose().getRotation());
    return transform().Rotation();
}

// For a mass of 2, a step of 0.02 s and a vector of length 10, the velocity changes by 0.1 with
// Force, 0.2 with Acceleration, 5 with Impulse and 10 with VelocityChange. Kinematic bodies ignore
// all four.
void Body::AddForce(const glm::vec3& force, ForceMode mode) {
    ApplySettings();
    if (_applied.isKinematic) return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: _rigid->applyCentralForce(f); break;
        case ForceMode::Acceleration: _rigid->applyCentralForce(f * _applied.mass); break;
        case ForceMode::Impulse: _rigid->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor to forces and impulses itself; a velocity set
            // directly needs it here, or frozen axes would move.
            _rigid->setLinearVelocity(_rigid->getLinearVelocity() + f * _rigid->getLinearFactor());
            break;
    }
    WakeUp();
}

void Body::AddTorque(const glm::vec3& torque, ForceMode mode) {
    ApplySettings();
    if (_applied.isKinematic) return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: _rigid->applyTorque(t); break;
        // An angular acceleration over the coming step is that step's change of spin.
        case ForceMode::Acceleration:
            // 30 rad/s² over a step of 0.02 s adds 0.6 rad/s, whatever the body's inertia.
            _rigid->setAngularVelocity(_rigid->getAngularVelocity() +
                                       t * Time::FixedDeltaTime() * _rigid->getAngularFactor());
            break;
        case ForceMode::Impulse: _rigid->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            _rigid->setAngularVelocity(_rigid->getAngularVelocity() + t * _rigid->getAngularFactor());
            break;
    }
    WakeUp();
}

// The strength falls off linearly with the distance to the true centre: a force of 100 with a
// radius of 10 gives 60 at a distance of 4. The direction is taken from a point lowered by
// upwardsModifier, so a positive value lifts the body without changing the strength.
void Body::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                             float upwardsModifier, ForceMode mode) {
    const glm::vec3 position = Position();
    const float distance = glm::length(position - explosionPosition);
    // Also turns away a zero or NaN radius, by which the falloff would be divided.
    if (!(explosionRadius > 0.0f) || distance > explosionRadius) return;
    const glm::vec3 away = position - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body exactly at the point pushed from has no direction to go in and gets no force.
    if (length <= 0.0f) return;
    const float falloff = 1.0f - distance / explosionRadius;
    AddForce(away / length * (explosionForce * falloff), mode);
}

// Writes the transform and, for a simulated dynamic body, Bullet's pose too, so both agree before
// the next step. A kinematic body's Bullet pose is left where it was, because its push velocity is
// derived from the difference.
void Body::MovePosition(const glm::vec3& position) {
    ApplySettings();
    Transform& t = transform();
    t.SyncWorldPose(position, t.Rotation());
    if (!simulated() || _applied.isKinematic) return;  // kinematic: followed in the next step
    btTransform pose = SimulatedPose();
    pose.setOrigin(ToBullet(position));
    Place(pose);
    _rigid->activate(true);
}

void Body::MoveRotation(const glm::quat& rotation) {
    ApplySettings();
    Transform& t = transform();
    t.SyncWorldPose(t.Position(), rotation);
    if (!simulated() || _applied.isKinematic) return;
    btTransform pose = SimulatedPose();
    pose.setRotation(ToBullet(rotation));
    Place(pose);
    _rigid->activate(true);
}

bool Body::IsSleeping() const { return simulated() && dynamic() && !_rigid->isActive(); }
void Body::WakeUp() {
    // A parked body sleeps until it is enabled again (Unpark), whatever is done to it.
    if (_world) _rigid->activate(true);
}

void Body::HashState(StateHasher& hasher) const {
    hasher.Add(Position());
    hasher.Add(Rotation());
    hasher.Add(Velocity());
    hasher.Add(AngularVelocity());
}

// Only records the link; the collider becomes part of a shape with the next Rebuild.
void Body::AttachCollider(Collider& collider) {
    collider._body = this;
    _colliders.push_back(&collider);
}

void Body::DetachCollider(Collider& collider) {
    // Its shape may go with it: neither object may keep pointing at it.
    if (_solidShape->Remove(collider)) UseShape(*_rigid, *_solidShape, _inWorld);
    if (_triggerShape->Remove(collider)) UseShape(*_triggers, *_triggerShape, _triggersInWorld);
    std::erase(_colliders, &collider);
    collider._body = nullptr;
}

// Sorts the colliders and builds both shapes anew. The order matters: the mass needs the finished
// solid shape, Place needs its new offset, and the trigger object goes in or out depending on
// whether its shape is empty.
void Body::Rebuild() {
    // Where the body is, read before the shapes' offsets change.
    const btTransform pose = _inWorld ? SimulatedPose() : ToBullet(transform().Position(), transform().Rotation());
    _solids.clear();
    _volumes.clear();
    float inscribed = 0.0f;
    for (Collider* collider : _colliders) {
        btCollisionShape& shape = collider->EnsureShape();
        // UpdateChildren compares the field with this copy to notice a later switch between solid
        // and trigger.
        collider->_appliedTrigger = collider->isTrigger;
        (collider->isTrigger ? _volumes : _solids).push_back(collider);
        if (!collider->isTrigger) {
            btVector3 low, high;
            shape.getAabb(btTransform::getIdentity(), low, high);
            // Half the thinnest side of a part's bounds, of which the largest is kept: parts of 2
            // x 0.5 x 1 and 1 x 1 x 1 give 0.25 and 0.5, so 0.5.
            const btVector3 half = (high - low) * 0.5f;
            inscribed = std::max(inscribed, half[half.minAxis()]);
        }
    }
    _solidShape->Build(transform(), _solids);
    _triggerShape->Build(transform(), _volumes);
    UseShape(*_rigid, *_solidShape, _inWorld);
    UseShape(*_triggers, *_triggerShape, _triggersInWorld);
    ApplySettings(true);
    // Continuous collision once a step moves the body by more than the radius of its
    // thickest part, swept with a sphere a little smaller than that part.
    _rigid->setCcdMotionThreshold(inscribed);
    // With 0.5 from above, a step of more than half a metre is swept with a sphere of radius 0.45.
    // Without solids both values are 0, which turns continuous collision off.
    _rigid->setCcdSweptSphereRadius(inscribed * 0.9f);
    if (_inWorld) Place(pose);
    SyncTriggerObject();
    RefreshFilter();
}

void Body::UseShape(btCollisionObject& object, const BodyShape& shape, bool inWorld) {
    btCollisionShape* next = &shape.shape();
    // A compound keeps its type whatever parts it holds, so the same one counts as unchanged. A
    // single shape counts as changed even at the same address, as that does not prove the same
    // type.
    const bool changed = object.getCollisionShape() != next || !shape.compound();
    object.setCollisionShape(next);
    if (!inWorld || !changed) return;
    // Bullet picks a pair's algorithm by its shapes' types: the pairs start over.
    host().ShapeChanged(object);
}

// The reverse of Place. With an offset of 1 m up and no rotation, a Bullet frame at height 3 means
// an object at height 2.
btTransform Body::SimulatedPose() const { return _rigid->getWorldTransform() * _solidShape->offset().inverse(); }

void Body::Place(const btTransform& pose) {
    const btTransform placed = pose * _solidShape->offset();
    if (!_applied.isKinematic) {
        // The centre of mass may have moved within the body: keep the spin's motion of it.
        const btVector3 shift = placed.getOrigin() - _rigid->getWorldTransform().getOrigin();
        _rigid->setLinearVelocity(_rigid->getLinearVelocity() + _rigid->getAngularVelocity().cross(shift));
    }
    _rigid->setCenterOfMassTransform(placed);
    // For a kinematic body the call above leaves the old pose here, and Bullet would derive a
    // velocity from it; with both equal the move counts as a jump.
    _rigid->setInterpolationWorldTransform(placed);
    if (_triggersInWorld) _triggers->setWorldTransform(pose * _triggerShape->offset());
}

PairFilter::Bits Body::FilterFor(bool solids) const {
    // Only the solids are tested for an empty shape: SyncTriggerObject keeps the trigger object
    // out of the world when it has none.
    if (!_applied.detectCollisions || (solids && _solidShape->empty())) return PairFilter::Of(PairFilter::Kind::Off);
    if (dynamic()) return PairFilter::Of(PairFilter::Kind::Dynamic);
    bool heard = Collider::HeardOn(sceneObject());
    // Colliders on the body's own object are passed over, since that object was asked just above.
    for (const Collider* collider : _colliders)
        heard = heard || (&collider->sceneObject() != &sceneObject() && Collider::HeardOn(collider->sceneObject()));
    return PairFilter::Of(PairFilter::Kind::Kinematic, heard);
}

void Body::RefreshFilter() {
    if (_inWorld) _world->Refilter(*_rigid, FilterFor(true));
    if (_triggersInWorld) _world->Refilter(*_triggers, FilterFor(false));
}

void Body::AddToWorld() {
    if (!_world || _inWorld) return;
    const PairFilter::Bits filter = FilterFor(true);
    _world->bullet().addRigidBody(_rigid.get(), filter.group, filter.mask);
    // Set before SyncTriggerObject, which adds the triggers only to a body that is in the world.
    _inWorld = true;
    const Transform& t = transform();
    // Teleport takes in the transform as it stands, so PreStep must not treat the same write as
    // news.
    _seenWriteCount = t.writeCount();
    Teleport(t.Position(), t.Rotation());
    SyncTriggerObject();
}

void Body::RemoveFromWorld() {
    if (_triggersInWorld) host().bullet().removeCollisionObject(_triggers.get());
    if (_inWorld) host().bullet().removeRigidBody(_rigid.get());
    _triggersInWorld = false;
    _inWorld = false;
}

// _inWorld and _triggersInWorld stay true: the objects are taken off the lists, not removed, so
// Unpark can list them again without adding them anew.
void Body::Park() {
    // Asleep and out of Bullet's lists: nothing moves it, refreshes its bounds or wakes it.
    const PairFilter::Bits off = PairFilter::Of(PairFilter::Kind::Off);
    if (_inWorld) {
        _world->Refilter(*_rigid, off);
        _world->Unlist(*_rigid);
        _rigid->forceActivationState(ISLAND_SLEEPING);
    }
    if (_triggersInWorld) {
        _world->Refilter(*_triggers, off);
        _world->Unlist(*_triggers);
        _triggers->forceActivationState(ISLAND_SLEEPING);
    }
}

void Body::Unpark() {
    // Forced, to undo the sleeping state that Park forced on both objects.
    _rigid->forceActivationState(_applied.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    _triggers->forceActivationState(DISABLE_DEACTIVATION);
    if (_inWorld) _world->Relist(*_rigid);
    if (_triggersInWorld) _world->Relist(*_triggers);
    // A body that was not in the world gets its pose from AddToWorld instead.
    if (!_inWorld) return;
    const Transform& t = transform();
    _seenWriteCount = t.writeCount();
    Teleport(t.Position(), t.Rotation());
    // Its pairs are looked for again (Rebuild's filters) where it is now.
    _world->bullet().updateSingleAabb(_rigid.get());
    if (_triggersInWorld) _world->bullet().updateSingleAabb(_triggers.get());
}

void Body::KeepParkedEntries() {
    if (_inWorld) _parkedIn->KeepEntry(*_rigid);
    if (_triggersInWorld) _parkedIn->KeepEntry(*_triggers);
}

// Keeps one rule: the trigger object is in the world exactly when the body is and has a trigger
// shape. It does nothing when that already holds, so repeated calls are harmless.
void Body::SyncTriggerObject() {
    const bool wanted = _inWorld && !_triggerShape->empty();
    if (wanted == _triggersInWorld) return;
    if (wanted) {
        // Taken from the rigid body, which therefore has to be in its place already.
        _triggers->setWorldTransform(SimulatedPose() * _triggerShape->offset());
        const PairFilter::Bits filter = FilterFor(false);
        _world->bullet().addCollisionObject(_triggers.get(), filter.group, filter.mask);
    } else {
        _world->bullet().removeCollisionObject(_triggers.get());
    }
    _triggersInWorld = wanted;
}

void Body::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    const btTransform pose = ToBullet(position, rotation);
    const btTransform placed = pose * _solidShape->offset();
    _rigid->setCenterOfMassTransform(placed);  // also turns the inertia tensor
    // The previous pose equal to the new one: a kinematic body derives no velocity.
    _rigid->setInterpolationWorldTransform(placed);
    // A kinematic body's velocity stems from its last move and would push what it touches after
    // the jump, so it is cleared. A dynamic body keeps its velocity and is woken to react to its
    // new surroundings.
    if (_applied.isKinematic) {
        _rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        _rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        _rigid->setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        _rigid->setInterpolationAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        _rigid->activate(true);
    }
    if (_triggersInWorld) _triggers->setWorldTransform(pose * _triggerShape->offset());
}

void Body::StopMotion() {
    _rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    _rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Forces gathered for the coming step would otherwise set the body moving again.
    _rigid->clearForces();
}

void Body::UpdateChildren() {
    for (Collider* collider : _colliders)
        if (collider->isTrigger != collider->_appliedTrigger) {
            // Rebuild goes through all the colliders, so the first difference is enough and
            // nothing is left to follow.
            Rebuild();
            return;
        }
    // The pose by the offset the solids had until now, worked out only when it moved.
    const btTransform previousOffset = _solidShape->offset();
    if (_solidShape->Follow(transform())) Place(_rigid->getWorldTransform() * previousOffset.inverse());
    _triggerShape->Follow(transform());
}

// Settings come first because the branches below read _applied, and the shapes next because the
// poses use their offsets.
void Body::PreStep() {
    ApplySettings();
    UpdateChildren();
    const Transform& t = transform();
    // A changed write count makes the body jump to the transform, a kinematic one without a push
    // velocity.
    if (t.writeCount() != _seenWriteCount) {
        _seenWriteCount = t.writeCount();
        Teleport(t.Position(), t.Rotation());
    } else if (_applied.isKinematic) {
        // Bullet derives the push velocity from the previous pose to this one.
        _rigid->setWorldTransform(ToBullet(t.Position(), t.Rotation()) * _solidShape->offset());
    }
    // Comes last, so the triggers follow the pose settled on above.
    if (_triggersInWorld) _triggers->setWorldTransform(SimulatedPose() * _triggerShape->offset());
}

void Body::PostStep() {
    // A sleeping body has not moved, so its transform is left untouched.
    if (!_inWorld || _applied.isKinematic || !_rigid->isActive()) return;
    const btVector3 spin = _rigid->getAngularVelocity();
    const float limit = std::max(0.0f, maxAngularVelocity);
    // Shortens the spin and keeps its axis: 14 rad/s with a limit of 7 is halved. A negative limit
    // counts as 0, and the strict comparison keeps a zero spin from being divided by its length.
    if (spin.length2() > limit * limit) _rigid->setAngularVelocity(spin * (limit / spin.length()));
    const btTransform pose = SimulatedPose();
    transform().SyncWorldPose(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
}

}  // namespace engine
