#pragma once
// PrimitiveMesh: the stock shapes that primitive-built models are made of, each with
// normals and texture coordinates, centred on the origin:
//   Box 1 x 1 x 1; Sphere diameter 1; Capsule radius 0.5, height 2 (along y);
//   Cylinder radius 0.5, height 2 (along y); Plane 10 x 10 on x and z, facing +y.
//
//   meshFilter.primitive = PrimitiveType::Sphere;     // or, in code:
//   std::shared_ptr<const Mesh> box = PrimitiveMesh(PrimitiveType::Box);
// The meshes are built once per process and never change; scale the transform instead.
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane };

/// The shared mesh of `type`; null for None.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

}  // namespace engine
