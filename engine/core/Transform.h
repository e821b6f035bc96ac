#pragma once
// Transform: where a scene object is. Local position/rotation/scale relative to the
// parent; world values derived on demand (cached, invalidated down the hierarchy).
//
// Conventions: +y up, +z forward, +x right. Euler angles are degrees applied z, then
// x, then y (q = qy * qx * qz), so rotating +90 degrees about up takes +z to +x.
//
// Every public write counts in writeCount() of this transform and its descendants.
// Simulations (physics, navigation) place objects with SyncWorldPose, which does not
// count, and remember the count they last saw: a change means someone else moved the
// object (a teleport: the body jumps without an implied velocity, the agent warps).
// A service that must not poll for those writes watches the transform through a
// MovedTransforms list instead.
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class MovedTransforms;
class SceneObject;

class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    ~Transform() override;

    SceneObject& sceneObject() const { return _owner; }
    Transform* Parent() const;
    std::size_t ChildCount() const;
    Transform& Child(std::size_t index) const;
    /// Re-parents the object; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    /// All three at once, for a caller that writes a whole pose (an animation frame):
    /// one invalidation of the hierarchy below and one write counted, not three.
    void SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    /// Turns so that forward is `direction` (keeps the pose when it is zero).
    void SetForward(const glm::vec3& direction);

    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(_localRotation * QuatFromEuler(degrees)); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }
    glm::mat4 LocalToWorldMatrix() const;

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);

    /// Writes by anyone but a simulation, to this transform or an ancestor.
    std::uint32_t writeCount() const { return _writeCount; }
    /// Places the object as a simulation result: not counted in writeCount().
    void SyncWorldPose(const glm::vec3& position, const glm::quat& rotation);

private:
    friend class MovedTransforms;
    friend class Scene;
    friend class SceneObject;
    void Invalidate(bool countAsWrite);
    void SetWorldPose(const glm::vec3& position, const glm::quat& rotation, bool countAsWrite);
    void UpdateWorld() const;

    SceneObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    std::uint32_t _writeCount = 0;
    MovedTransforms* _movedList = nullptr;  // the list that watches this transform
    std::uint32_t _watchers = 0;            // watches of it through _movedList
    bool _listed = false;                   // in _movedList's moved list now
    mutable bool _worldDirty = true;
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
};

}  // namespace engine
