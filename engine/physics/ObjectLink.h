#pragma once
// ObjectLink: how a Bullet collision object names its owner (implementation files only).
// The user index says what the user pointer is:
//
//   kBodySolids / kBodyTriggers: a Body (its rigid body / its trigger volumes), the
//     shape is a lone collider's own or a compound; each collider's shape points at
//     its Collider;
//   kStaticCollider: a Collider without a body, the shape is its own.
namespace engine {

enum ObjectLink : int {
    kBodySolids = 1,
    kBodyTriggers = 2,
    kStaticCollider = 3,
};

}  // namespace engine
