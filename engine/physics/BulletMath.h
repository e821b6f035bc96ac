#pragma once
// Conversions between glm (our maths) and Bullet's vector types, for the physics
// implementation files only: nothing outside engine/physics sees Bullet.
//
//   body->setLinearVelocity(ToBullet(velocity));
//   glm::vec3 p = ToGlm(body->getWorldTransform().getOrigin());
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBullet(q), ToBullet(p)); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
