/*
 * Selects the Bullet shape for a set of colliders: a lone collider's own shape with its pose kept
 * in _offset, otherwise a compound with the poses stored per child. Build makes the choice, Follow
 * picks up later collider moves by comparing transform write counts, and Remove drops one
 * collider. The collider shapes are borrowed, so a collider must be removed before its shape is
 * destroyed.
 */
#include "engine/physics/BodyShape.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

BodyShape::BodyShape()
    // No dynamic AABB tree: a body has a handful of children, and the tree would allocate.
    : _compound(std::make_unique<btCompoundShape>(false)), _shape(_compound.get()) {}

BodyShape::~BodyShape() = default;

bool BodyShape::compound() const { return _shape == _compound.get(); }

// A lone collider is not added to the compound, so the child count alone would report it as empty.
bool BodyShape::empty() const { return !_lone && _compound->getNumChildShapes() == 0; }

void BodyShape::Build(const Transform& body, const std::vector<Collider*>& colliders) {
    // Going from the last index down keeps the remaining indices valid while children are removed.
    for (int i = _compound->getNumChildShapes() - 1; i >= 0; --i) _compound->removeChildShapeByIndex(i);
    _lone = colliders.size() == 1 ? colliders.front() : nullptr;
    _shape = _compound.get();
    _offset = btTransform::getIdentity();
    for (Collider* collider : colliders) {
        // Records the write count along with the pose, so Follow reacts to writes made after this
        // point.
        collider->_seenWriteCount = collider->transform().writeCount();
        if (_lone) {
            _shape = collider->_shape.get();
            _offset = collider->PoseIn(body);
        } else {
            _compound->addChildShape(collider->PoseIn(body), collider->_shape.get());
        }
    }
}

// True means the current shape has changed to the empty compound, so a shape pointer taken earlier
// is stale; false means the shape object is still the same.
bool BodyShape::Remove(const Collider& collider) {
    if (&collider == _lone) {
        _lone = nullptr;
        _shape = _compound.get();
        _offset = btTransform::getIdentity();
        return true;
    }
    if (collider._shape) _compound->removeChildShape(collider._shape.get());
    return false;
}

// Returns true when _offset changed; moved compound children are updated in place and give false.
bool BodyShape::Follow(const Transform& body) {
    if (_lone) {
        const std::uint32_t count = _lone->transform().writeCount();
        if (count == _lone->_seenWriteCount) return false;
        _lone->_seenWriteCount = count;
        const btTransform pose = _lone->PoseIn(body);
        // A write can leave the pose relative to the body as it was, which is no move.
        if (pose == _offset) return false;
        _offset = pose;
        return true;
    }
    bool moved = false;
    for (int i = 0; i < _compound->getNumChildShapes(); ++i) {
        // Relies on each child shape's user pointer being its Collider.
        auto* collider = static_cast<Collider*>(_compound->getChildShape(i)->getUserPointer());
        const std::uint32_t count = collider->transform().writeCount();
        if (count == collider->_seenWriteCount) continue;
        collider->_seenWriteCount = count;
        // Only a real change: each update makes Bullet rebuild the compound's pair state.
        const btTransform pose = collider->PoseIn(body);
        if (pose == _compound->getChildTransform(i)) continue;
        _compound->updateChildTransform(i, pose, false);
        moved = true;
    }
    // The updates above pass false to put off the bounds, so they are recomputed once for all
    // moved children.
    if (moved) _compound->recalculateLocalAabb();
    return false;
}

}  // namespace engine
