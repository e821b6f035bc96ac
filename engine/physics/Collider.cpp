/*
 * Registers a collider with the physics world, builds and caches its Bullet shape, and works out
 * where that shape sits in the world or in a body's frame. Size and centre edits only mark the
 * shape dirty, and the next EnsureShape rebuilds it. A collider without a body also owns a
 * collision object, which AddStatic puts in the world and RemoveStatic takes out. Both work
 * through _world, so it must be set first.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Location.h"
#include "engine/physics/ObjectLink.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_world) _world->ColliderDisabled(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current()->ColliderEnabled(*this); }

void Collider::OnDisable() {
    if (_world) _world->ColliderDisabled(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    // A body's colliders are compared each step (Body::UpdateChildren); statics are not.
    if (_staticInWorld) ApplyStaticTrigger();
}

void Collider::SetCenter(const glm::vec3& localCenter) {
    center = localCenter;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    _shapeDirty = true;
    // A disabled collider needs only the dirty flag: EnsureShape sees it when the shape is next
    // asked for.
    if (_world) _world->MarkPending(*this);
}

void Collider::ReportInvalid(std::string_view field, std::string_view problem) const {
    Log::Error(LogTag::Physics, "{}: {} field '{}': {}", Location(sceneObject()), TypeName(), field, problem);
}

btCollisionShape& Collider::EnsureShape() {
    const glm::vec3 scale = glm::abs(transform().LossyScale());
    if (_shape && !_shapeDirty && scale == _shapeScale) return *_shape;
    // Assigning frees the previous shape, so a Bullet object that used it must be given the
    // returned one.
    _shape = BuildShape(scale);
    _shape->setUserPointer(this);
    _shapeScale = scale;
    _shapeDirty = false;
    return *_shape;
}

void Collider::WorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    rotation = t.Rotation();
    // The signed scale mirrors the centre, while EnsureShape sizes the shape by absolute scale.
    // Centre (1, 0, 0) at scale 2, turned 90 degrees about z, lands at (0, 2, 0) from the object.
    position = t.Position() + rotation * (center * t.LossyScale());
}

btTransform Collider::PoseIn(const Transform& body) const {
    const Transform& t = transform();
    // On the body's own object the pose is exact: no round trip through world space.
    if (&t == &body) return btTransform(btQuaternion::getIdentity(), ToBullet(center * t.LossyScale()));
    glm::vec3 position;
    glm::quat rotation;
    WorldPose(position, rotation);
    // Undoes the body's position and turn but not its scale, so the result stays in world metres.
    const glm::quat inverse = glm::inverse(body.Rotation());
    return ToBullet(inverse * (position - body.Position()), inverse * rotation);
}

bool Collider::HeardOn(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if ((c.moments() & Component::kCollision) && c.IsActiveAndEnabled()) return true;
    }
    return false;
}

void Collider::AddStatic() {
    // Taking the object out comes first because EnsureShape may free the shape it still uses. It
    // also keeps Watch and Unwatch paired when a collider is added twice.
    RemoveStatic();
    btCollisionShape& shape = EnsureShape();
    if (!_static) {
        _static = std::make_unique<btCollisionObject>();
        _static->setUserPointer(this);
        _static->setUserIndex(kStaticCollider);
    }
    _static->setCollisionShape(&shape);
    // This overwrites all flags, so the trigger flag has to be applied after it.
    _static->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ApplyStaticTrigger();
    glm::vec3 position;
    glm::quat rotation;
    WorldPose(position, rotation);
    _static->setWorldTransform(ToBullet(position, rotation));
    const PairFilter::Bits filter = PairFilter::Of(PairFilter::Kind::Static);
    _world->bullet().addCollisionObject(_static.get(), filter.group, filter.mask);
    // Asleep like Bullet's static rigid bodies: its bounds are not refreshed every step.
    _static->forceActivationState(ISLAND_SLEEPING);
    _staticInWorld = true;
    _world->_moved.Watch(transform());
}

void Collider::RemoveStatic() {
    if (!_staticInWorld) return;
    _world->bullet().removeCollisionObject(_static.get());
    _world->_moved.Unwatch(transform());
    _staticInWorld = false;
}

void Collider::FollowStatic() {
    glm::vec3 position;
    glm::quat rotation;
    WorldPose(position, rotation);
    _static->setWorldTransform(ToBullet(position, rotation));
    _world->bullet().updateSingleAabb(_static.get());
}

void Collider::ApplyStaticTrigger() {
    // ContactTracker::Queue reads _appliedTrigger, so events follow the flag Bullet was given, not
    // a later edit of isTrigger.
    _appliedTrigger = isTrigger;
    const int flags = _static->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _static->setCollisionFlags(flags | (isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
}

}  // namespace engine
