#include "base_module/physics/PhysicsHelper.h"

#include "engine/core/Time.h"
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>

namespace base_module {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

void PhysicsHelper::ApplyForceToReachVelocity(engine::Body& rigidbody, const glm::vec3& velocity, float force,
                                              engine::ForceMode mode) {
    // The zero-length test also protects the normalize below, which would divide by zero and
    // spread NaN into the body.
    if (force == 0.0f || glm::length(velocity) == 0.0f) return;
    // Drag takes some of the velocity every step; aim a little above the target to make up for it.
    const glm::vec3 target = velocity + glm::normalize(velocity) * 0.2f * rigidbody.drag;
    // A steady force F changes velocity by F * step / mass, so this limit closes the whole gap in
    // one step and more would overshoot. With mass 2 and a step of 0.02 the limit is 100: a gap of
    // 3 gives force 300 and a change of 3.
    const float limit = rigidbody.mass / engine::Time::FixedDeltaTime();
    force = std::clamp(force, -limit, limit);
    const glm::vec3 current = rigidbody.Velocity();
    if (glm::length(current) == 0.0f) {
        rigidbody.AddForce(target * force, mode);
        return;
    }
    // Projection of the current velocity onto the target direction. For target (2, 0, 0) and
    // current (1, 3, 0) it is (1, 0, 0), so the push is (1, 0, 0) * force and the sideways 3
    // stays.
    const glm::vec3 along = glm::normalize(target) * glm::dot(target, current) / glm::length(target);
    rigidbody.AddForce((target - along) * force, mode);
}

void PhysicsHelper::ApplyTorqueToReachRPS(engine::Body& rigidbody, const glm::quat& rotation, float rps, float force) {
    float degrees = 0.0f;
    glm::vec3 axis(0.0f);
    ToAngleAxis(rotation, degrees, axis);
    if (force == 0.0f || axis == glm::vec3(0.0f)) return;
    // Radians per second, plus an allowance for angular drag: 1 revolution with drag 0.05 aims at
    // about 6.28 + 1 = 7.28.
    const float rate = rps * kTwoPi + rigidbody.angularDrag * 20.0f;
    if (rigidbody.maxAngularVelocity < rate) rigidbody.SetMaxAngularVelocity(rate);
    const float limit = kTwoPi * rigidbody.mass / engine::Time::FixedDeltaTime();
    force = std::clamp(force, -limit, limit);
    const float spin = glm::length(axis * glm::dot(rigidbody.AngularVelocity(), axis));
    rigidbody.AddTorque(axis * (rate - spin) * force, engine::ForceMode::Force);
}

void PhysicsHelper::ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis) {
    const glm::quat q = glm::normalize(rotation);
    const glm::vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    // The angle runs from 0 to 360 degrees, not to 180: a negative w gives more than half a turn,
    // for example w = -0.5 gives 240.
    degrees = 2.0f * std::atan2(s, q.w) * kRadToDeg;
    axis = s > 0.0f ? v / s : glm::vec3(0.0f);
}

glm::vec3 PhysicsHelper::QuaternionToAngularVelocity(const glm::quat& rotation) {
    float degrees = 0.0f;
    glm::vec3 axis(0.0f);
    ToAngleAxis(rotation, degrees, axis);
    return axis * degrees * kDegToRad;
}

glm::quat PhysicsHelper::AngularVelocityToQuaternion(const glm::vec3& angularVelocity) {
    const glm::vec3 r = angularVelocity * kRadToDeg;
    const float degrees = glm::length(r);
    if (degrees == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The two degree conversions cancel out, so the angle is the length of angularVelocity in
    // radians.
    return glm::angleAxis(degrees * kDegToRad, r / degrees);
}

glm::vec3 PhysicsHelper::GetCenter(std::span<const glm::vec3> points) {
    glm::vec3 center(0.0f);
    const float count = static_cast<float>(points.size());
    // With no points the loop body never runs, so the zero count is never divided by.
    for (const glm::vec3& p : points) center += p / count;
    return center;
}

glm::vec3 PhysicsHelper::GetNormal(std::span<const glm::vec3> points) {
    if (points.size() < 3) return glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 c = GetCenter(points);
    float xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0;
    for (const glm::vec3& p : points) {
        const glm::vec3 r = p - c;
        xx += r.x * r.x;
        xy += r.x * r.y;
        xz += r.x * r.z;
        yy += r.y * r.y;
        yz += r.y * r.z;
        zz += r.z * r.z;
    }
    const float detX = yy * zz - yz * yz;
    const float detY = xx * zz - xz * xz;
    const float detZ = xx * yy - xy * xy;
    glm::vec3 n;
    if (detX > detY && detX > detZ) n = {detX, xz * yz - xy * zz, xy * yz - xz * yy};
    else if (detY > detZ)
        n = {xz * yz - xy * zz, detY, xy * xz - yz * xx};
    else
        n = {xy * yz - xz * yy, xy * xz - yz * xx, detZ};
    // Points on one line or one spot span no plane: answer as for too few points, not NaN.
    if (n == glm::vec3(0.0f)) return glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(n);
}

}  // namespace base_module
