/*
 * Keeps a scene object and a Box2D body in step, using only the XY plane and the angle about Z.
 * CreateBody makes the Box2D body from the transform, and Rebuild then gives it fixtures and its
 * mass; until a body exists, pose queries fall back to the transform, velocities read zero and
 * forces are dropped. PreStep carries field changes and transform writes into Box2D, and PostStep
 * copies the simulated pose back for dynamic bodies. A kinematic body runs the other way: its
 * transform leads and PreStep derives the velocity that reaches it.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Location.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

namespace {

// Box2D damps each step by 1 / (1 + step * damping); keeping (1 - drag * step) of the
// velocity per step, as the 3D Body does, takes damping = drag / (1 - drag * step).
float DampingFromDrag(float drag) {
    // With drag 5 and a step of 0.02 s, kept is 0.9 and the damping 5.56, so Box2D's 1 / (1 + 0.02
    // * 5.56) gives back 0.9. When drag * step reaches 1 the division would fail or turn negative,
    // so a huge damping stops the body instead.
    const float kept = 1.0f - drag * Time::FixedDeltaTime();
    return kept <= 0.0f ? 1e6f : drag / kept;
}

b2Vec2 ToBox2D(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// Measures where the rotated X axis points within the XY plane, so tilt out of the plane is
// dropped and the result stays within -pi to pi.
float AngleOf(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

}  // namespace

Body2D::~Body2D() {
    if (_world) _world->BodyDisabled(*this);
    // The colliders hold a raw pointer back to this body, so it must be cleared before they
    // outlive it. Those still in a world are marked pending there.
    for (PolygonCollider2D* collider : _colliders) {
        collider->_body = nullptr;
        if (collider->_world) collider->_world->MarkPending(*collider);
    }
}

void Body2D::OnEnable() { Physics2DWorld::Current()->BodyEnabled(*this); }

void Body2D::OnDisable() {
    if (_world) _world->BodyDisabled(*this);
}

void Body2D::CreateBody() {
    const Transform& t = transform();
    b2BodyDef def;
    def.type = isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = b2Vec2(t.Position().x, t.Position().y);
    def.angle = AngleOf(t.Rotation());
    _body = _world->box2d().CreateBody(&def);
    _seenWriteCount = t.writeCount();
    // No valid mass equals 0, so the next ApplySettings is certain to set the mass of the new
    // body.
    _appliedMass = 0.0f;
}

void Body2D::Rebuild() {
    if (!_body) return;
    // Fixtures are placed relative to the body's current pose, which is read once so that all
    // colliders share the same frame. Disabled colliders lose their fixtures and get none back.
    const glm::vec2 origin = Position();
    const float angle = Rotation();
    for (PolygonCollider2D* collider : _colliders) {
        collider->DestroyFixtures();
        if (collider->IsActiveAndEnabled()) collider->CreateFixtures(*_body, origin, angle);
    }
    // Changing fixtures makes Box2D recompute the mass from their area, so the authored mass has
    // to be forced in again.
    ApplySettings(true);
}

void Body2D::ApplySettings(bool massChanged) {
    if (!_body) return;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(mass > 0.0f)) {
        Log::Error(LogTag::Physics, "{}: Body2D field 'mass': must be above 0, got {}; using 1",
                   Location(sceneObject()), mass);
        mass = 1.0f;
    }
    const b2BodyType type = isKinematic ? b2_kinematicBody : b2_dynamicBody;
    // Box2D recomputes the mass from the fixtures on these changes: scale it again.
    massChanged = massChanged || type != _body->GetType() || freezeRotation != _body->IsFixedRotation() ||
                  mass != _appliedMass;
    _body->SetType(type);
    _body->SetFixedRotation(freezeRotation);
    _body->SetLinearDamping(DampingFromDrag(std::max(drag, 0.0f)));
    _body->SetAngularDamping(DampingFromDrag(std::max(angularDrag, 0.0f)));
    _body->SetGravityScale(gravityScale);
    // A body that is not dynamic leaves _appliedMass untouched; its later switch to dynamic counts
    // as a type change and sets the mass then.
    if (!massChanged || type != b2_dynamicBody) return;
    _body->ResetMassData();  // fixtures of density 1: the shape's area and inertia
    b2MassData data;
    _body->GetMassData(&data);
    const float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
    // Box2D gives the inertia about the body's origin. The centre's share is taken off, the rest
    // scaled, and the share added back for the new mass: area mass 4, centre 1 m out and I = 6
    // leave 2, which for mass 2 becomes 1, then 1 + 2 = 3. Without any area the inertia is 0, so
    // torque cannot turn the body.
    data.I = data.mass > 0.0f ? (data.I - data.mass * b2Dot(data.center, data.center)) * scale : 0.0f;
    data.mass = mass;
    data.I += mass * b2Dot(data.center, data.center);
    _body->SetMassData(&data);
    _appliedMass = mass;
}

glm::vec2 Body2D::Velocity() const { return _body ? ToGlm(_body->GetLinearVelocity()) : glm::vec2(0.0f); }
float Body2D::AngularVelocity() const { return _body ? _body->GetAngularVelocity() : 0.0f; }

void Body2D::SetVelocity(const glm::vec2& metresPerSecond) {
    if (_body && !isKinematic) _body->SetLinearVelocity(ToBox2D(metresPerSecond));
}

void Body2D::SetAngularVelocity(float radiansPerSecond) {
    if (_body && !isKinematic) _body->SetAngularVelocity(radiansPerSecond);
}

glm::vec2 Body2D::Position() const {
    if (_body) return ToGlm(_body->GetPosition());
    const glm::vec3 p = transform().Position();
    return {p.x, p.y};
}

float Body2D::Rotation() const { return _body ? _body->GetAngle() : AngleOf(transform().Rotation()); }

void Body2D::AddForce(const glm::vec2& force, ForceMode mode) {
    if (!_body) return;
    // Acting through the centre of mass, the force adds no spin.
    AddForceAtPosition(force, ToGlm(_body->GetWorldCenter()), mode);
}

void Body2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f = ToBox2D(force);
    const b2Vec2 at = ToBox2D(position);
    switch (mode) {
        case ForceMode::Force: _body->ApplyForce(f, at, true); break;
        // Box2D divides by the mass when it integrates, so multiplying first cancels it: an
        // acceleration of 3 on a mass of 2 is applied as a force of 6. The final true wakes a
        // sleeping body, which would otherwise ignore the push.
        case ForceMode::Acceleration: _body->ApplyForce(_body->GetMass() * f, at, true); break;
        case ForceMode::Impulse: _body->ApplyLinearImpulse(f, at, true); break;
        case ForceMode::VelocityChange: _body->ApplyLinearImpulse(_body->GetMass() * f, at, true); break;
    }
}

void Body2D::AddTorque(float torque, ForceMode mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    const float inertia = _body->GetInertia();
    switch (mode) {
        case ForceMode::Force: _body->ApplyTorque(torque, true); break;
        case ForceMode::Acceleration: _body->ApplyTorque(inertia * torque, true); break;
        case ForceMode::Impulse: _body->ApplyAngularImpulse(torque, true); break;
        case ForceMode::VelocityChange: _body->ApplyAngularImpulse(inertia * torque, true); break;
    }
}

void Body2D::MovePosition(const glm::vec2& position) {
    Transform& t = transform();
    t.SyncWorldPose({position.x, position.y, t.Position().z}, t.Rotation());
    // Only a dynamic body is placed at once, keeping its velocity. A kinematic one keeps its Box2D
    // pose here, and PreStep works from the transform.
    if (_body && !isKinematic) _body->SetTransform(ToBox2D(position), _body->GetAngle());
}

void Body2D::MoveRotation(float radians) {
    Transform& t = transform();
    t.SyncWorldPose(t.Position(), glm::angleAxis(radians, glm::vec3(0, 0, 1)));
    if (_body && !isKinematic) _body->SetTransform(_body->GetPosition(), radians);
}

void Body2D::HashState(StateHasher& hasher) const {
    const glm::vec2 p = Position();
    const glm::vec2 v = Velocity();
    hasher.Add(glm::vec3(p.x, p.y, Rotation()));
    hasher.Add(glm::vec3(v.x, v.y, AngularVelocity()));
}

void Body2D::PreStep(float seconds) {
    if (!_body) return;
    ApplySettings();
    const Transform& t = transform();
    const b2Vec2 target(t.Position().x, t.Position().y);
    const float angle = AngleOf(t.Rotation());
    // A changed write count means the transform was written since it was last seen, so the body is
    // teleported there. A dynamic body keeps its velocity; a kinematic one has it zeroed, or last
    // step's velocity would carry it past the target.
    if (t.writeCount() != _seenWriteCount) {
        _seenWriteCount = t.writeCount();
        _body->SetTransform(target, angle);
        _body->SetAwake(true);
        if (isKinematic) _body->SetLinearVelocity(b2Vec2(0.0f, 0.0f)), _body->SetAngularVelocity(0.0f);
    } else if (isKinematic) {
        // A kinematic body moves by velocity: the one that reaches the transform this step.
        _body->SetLinearVelocity((1.0f / seconds) * (target - _body->GetPosition()));
        // Box2D's angle can grow past a full turn while the transform's cannot, so the difference
        // is wrapped to the shorter way round: from 3.1 to -3.1 is a turn of about 0.083, not
        // -6.2. Dividing by the step gives the speed that covers it in one step.
        _body->SetAngularVelocity(std::remainder(angle - _body->GetAngle(), 6.2831853f) / seconds);
    }
}

void Body2D::PostStep() {
    if (!_body || isKinematic || !_body->IsAwake()) return;
    Transform& t = transform();
    const b2Vec2 p = _body->GetPosition();
    // Z keeps the transform's own value, but the rotation is replaced by one purely about Z, so
    // any tilt is lost.
    t.SyncWorldPose({p.x, p.y, t.Position().z}, glm::angleAxis(_body->GetAngle(), glm::vec3(0, 0, 1)));
}

}  // namespace engine
