#pragma once
// BodyShape: the shape of one of a body's two collision objects, its solids or its
// trigger volumes (implementation files only). A lone collider lends its own shape,
// placed where the collider is (`offset`, in the body's frame); several make a compound
// around the body's origin. A lone shape spares Bullet the compound's per-pair work and
// allocations (child algorithms, manifold arrays).
//
//   solids.Build(body.transform(), colliders);            // the body's solid colliders
//   object.setCollisionShape(&solids.shape());
//   object.setWorldTransform(bodyPose * solids.offset());
//   if (solids.Follow(body.transform())) ...;             // a lone collider moved: re-place
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class Transform;

class BodyShape {
public:
    BodyShape();
    ~BodyShape();
    BodyShape(const BodyShape&) = delete;
    BodyShape& operator=(const BodyShape&) = delete;

    /// Rebuilds from `colliders`, whose shapes are built; remembers their transforms' writes.
    void Build(const Transform& body, const std::vector<Collider*>& colliders);
    /// Lets go of `collider`'s shape before it goes away; true when shape() changed.
    bool Remove(const Collider& collider);
    /// Follows colliders moved relative to the body since they were last seen; true when
    /// the offset changed (a compound updates its children and stays at the origin).
    bool Follow(const Transform& body);

    btCollisionShape& shape() const { return *_shape; }
    const btTransform& offset() const { return _offset; }
    bool empty() const;
    bool compound() const;

private:
    std::unique_ptr<btCompoundShape> _compound;
    btCollisionShape* _shape;  // _compound, or the lone collider's shape
    Collider* _lone = nullptr;
    btTransform _offset = btTransform::getIdentity();
};

}  // namespace engine
