#pragma once
// Registers the authored fields of the render components (Camera, MeshFilter,
// MeshRenderer, TrailRenderer, ParticleSystem) and of Material, so scene files,
// templates and material assets can set them. Call once at start-up; idempotent.
//
//   engine::RegisterRenderTypes();
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
