/*
 * Stores the local pose as the source of truth and derives the world pose from it on demand. A
 * pose write ends in Invalidate, which marks this transform and its whole subtree dirty; the next
 * world read goes through UpdateWorld, which brings the ancestors up to date first. World-space
 * setters run the other way: SetWorldPose converts into the parent's space and stores the result
 * as local values. The hierarchy itself belongs to SceneObject and Scene, so parent, child and
 * sibling operations work through the owner.
 */
#include "engine/core/Transform.h"

#include "engine/core/MovedTransforms.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Transform::~Transform() {
    if (_movedList) _movedList->Dropped(*this);
}

Transform* Transform::Parent() const { return _owner.Parent() ? &_owner.Parent()->transform() : nullptr; }
std::size_t Transform::ChildCount() const { return _owner.ChildCount(); }
Transform& Transform::Child(std::size_t index) const { return _owner.Child(index).transform(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the detach: once the parent changes, the same local values give another world
    // pose.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    SceneObject* newParent = parent ? &parent->sceneObject() : nullptr;
    if (newParent == _owner.Parent()) return;
    for (SceneObject* p = newParent; p; p = p->Parent())
        if (p == &_owner) return;  // would make a cycle
    std::unique_ptr<SceneObject> self;
    if (SceneObject* old = _owner.Parent()) self = old->DetachChild(_owner);
    else if (Scene* scene = _owner.scene())
        self = scene->DetachRoot(_owner);
    if (!self) return;  // a detached root is owned by its builder: nothing to move
    if (newParent) newParent->AddChild(std::move(self));
    else if (Scene* scene = _owner.scene())
        scene->AddRoot(std::move(self));
    // Only position and rotation are kept. The local scale stays as stored, so the world scale
    // follows the new parent. Without the flag the local values stay, but the cached world pose
    // still has to be dropped.
    if (worldPositionStays) SetWorldPose(position, rotation, true);
    else
        Invalidate(true);
}

int Transform::SiblingIndex() const {
    const SceneObject* parent = _owner.Parent();
    if (!parent) {
        if (Scene* s = _owner.scene())
            for (std::size_t i = 0; i < s->RootCount(); ++i)
                if (&s->Root(i) == &_owner) return int(i);
        return 0;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (&parent->Child(i) == &_owner) return int(i);
    return 0;
}

// The index counts positions after removal: with children A, B, C, index 2 on A detaches it,
// leaves a count of 2 and gives B, C, A. A root is left where it is.
void Transform::SetSiblingIndex(int index) {
    SceneObject* parent = _owner.Parent();
    if (!parent) return;
    auto self = parent->DetachChild(_owner);
    const int count = int(parent->ChildCount());
    parent->InsertChild(std::move(self), std::size_t(std::clamp(index, 0, count)));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Larger than a real child count, so the clamp turns it into the end position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Invalidate(true);
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Invalidate(true);
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Invalidate(true);
}
void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    _localScale = s;
    Invalidate(true);
}

// Reading the parent's world values recurses up to the nearest clean ancestor. With a parent at
// (10,0,0), scale 2, turned +90 degrees about y, local (0,0,1) scales to (0,0,2), turns to (2,0,0)
// and lands at (12,0,0).
void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    if (const Transform* parent = Parent()) {
        const glm::quat parentRotation = parent->Rotation();
        const glm::vec3 parentScale = parent->LossyScale();
        _worldPosition = parent->Position() + parentRotation * (parentScale * _localPosition);
        _worldRotation = parentRotation * _localRotation;
        // Multiplied per axis without regard to rotation, so skew from a non-uniform parent scale
        // is not represented.
        _worldScale = parentScale * _localScale;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return _worldPosition;
}
glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}
glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return _worldScale;
}

// Undoes UpdateWorld's steps in reverse order: subtract the parent position, unrotate, then divide
// by scale.
void Transform::SetWorldPose(const glm::vec3& position, const glm::quat& rotation, bool countAsWrite) {
    if (const Transform* parent = Parent()) {
        const glm::quat inverse = glm::inverse(parent->Rotation());
        const glm::vec3 scale = parent->LossyScale();
        glm::vec3 local = inverse * (position - parent->Position());
        // On an axis the parent scales to zero, no local value can reach the target, so 0 is
        // stored instead of dividing by zero.
        for (int i = 0; i < 3; ++i) local[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
        _localPosition = local;
        _localRotation = glm::normalize(inverse * rotation);
    } else {
        _localPosition = position;
        _localRotation = glm::normalize(rotation);
    }
    Invalidate(countAsWrite);
}

void Transform::SetPosition(const glm::vec3& p) { SetWorldPose(p, Rotation(), true); }
void Transform::SetRotation(const glm::quat& q) { SetWorldPose(Position(), q, true); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) { SetWorldPose(p, q, true); }
void Transform::SyncWorldPose(const glm::vec3& position, const glm::quat& rotation) {
    SetWorldPose(position, rotation, false);
}

// Does not stop at a transform that is already dirty: its descendants must still have this write
// counted. The cost grows with the size of the subtree.
void Transform::Invalidate(bool countAsWrite) {
    _worldDirty = true;
    if (countAsWrite) {
        ++_writeCount;
        if (_movedList && !_listed) _movedList->Written(*this);
    }
    for (std::size_t i = 0; i < _owner.ChildCount(); ++i) {
        Transform& child = _owner.Child(i).transform();
        // A child moved along with its parent counts as moved by the parent's writer:
        // a teleport carries it along, a simulation's move does not make it one.
        child.Invalidate(countAsWrite);
    }
}

void Transform::SetForward(const glm::vec3& direction) {
    // Compares squared length, so directions shorter than about 1e-6 are ignored.
    if (glm::dot(direction, direction) < 1e-12f) return;
    LookAt(Position() + direction);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldTarget - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    // glm is left-handed here (GLM_FORCE_LEFT_HANDED): quatLookAt gives +z = forward.
    glm::vec3 up = worldUp;
    const glm::vec3 f = glm::normalize(forward);
    // Within about 0.8 degrees of parallel, up gives no usable sideways axis. World y replaces it,
    // or z when the view itself is near vertical.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
        up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(f, up));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The turn is applied on the left, about a world axis, to both offset and rotation, so the
    // object keeps the same side towards the point.
    SetWorldPose(point + q * (Position() - point), q * Rotation(), true);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return Position() + Rotation() * (LossyScale() * local);
}

// On an axis with zero scale the original coordinate is lost, and 0 is returned.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(Rotation()) * (world - Position());
    const glm::vec3 scale = LossyScale();
    for (int i = 0; i < 3; ++i) local[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
    return local;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // The rightmost factor acts first: scale, rotate, translate, as in TransformPoint.
    return glm::translate(glm::mat4(1.0f), Position()) * glm::mat4_cast(Rotation()) *
           glm::scale(glm::mat4(1.0f), LossyScale());
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    // Inverse of q = qy * qx * qz: read the angles off the rotation matrix R = Ry Rx Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields -90 to 90 degrees, where cos x is not negative, so the atan2 calls below get the
    // right signs. The clamp keeps rounding from producing NaN.
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z is
        // fixed at 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // fmod keeps the sign, so negatives are shifted into 0 to 360: -30 becomes 330.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
