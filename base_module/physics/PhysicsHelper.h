#pragma once
// PhysicsHelper: math for 3D bodies: steer a body toward a target velocity or spin rate
// with forces, convert between a rotation and a rotation vector, fit a plane to points.
//
//   PhysicsHelper::ApplyForceToReachVelocity(body, {2, 0, 0});          // every physics step
//   PhysicsHelper::ApplyTorqueToReachRPS(body, glm::angleAxis(0.5f, up), 1.0f);
//   glm::vec3 n = PhysicsHelper::GetNormal(points);                     // least-squares plane
//
// Forces are added for the next physics step, so call the steering helpers from OnPhysicsStep.
#include "engine/physics/ForceMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>

namespace engine {
class Body;
}

namespace base_module {

class PhysicsHelper {
public:
    /// Pushes the body's velocity along `velocity` (metres per second) toward it; the part of
    /// the current velocity across that direction is left alone. `force` scales the push and
    /// is clamped to +-mass / physics step. Nothing happens for a zero force or velocity.
    static void ApplyForceToReachVelocity(engine::Body& rigidbody, const glm::vec3& velocity, float force = 1.0f,
                                          engine::ForceMode mode = engine::ForceMode::Force);
    /// Spins the body up about the axis of `rotation` toward `rps` revolutions per second,
    /// raising its maximum angular velocity when needed. A rotation without an axis (the
    /// identity) or a zero force does nothing.
    static void ApplyTorqueToReachRPS(engine::Body& rigidbody, const glm::quat& rotation, float rps,
                                      float force = 1.0f);
    /// The rotation vector: unit axis times the angle in radians.
    static glm::vec3 QuaternionToAngularVelocity(const glm::quat& rotation);
    /// The rotation by |angularVelocity| radians about its direction; zero gives the identity.
    static glm::quat AngularVelocityToQuaternion(const glm::vec3& angularVelocity);
    /// Unit normal of the least-squares plane through the points, on the positive side of its
    /// dominant axis; (0, 1, 0) for fewer than three points or points on one line.
    static glm::vec3 GetNormal(std::span<const glm::vec3> points);
    /// The mean of the points; the zero vector for none.
    static glm::vec3 GetCenter(std::span<const glm::vec3> points);

private:
    /// Angle in degrees and unit axis; the axis is zero when the rotation has none.
    static void ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis);
};

}  // namespace base_module
