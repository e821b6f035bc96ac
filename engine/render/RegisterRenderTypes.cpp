/*
 * Binds text names to member pointers in the global TypeRegistry, so that data can set public
 * fields of materials, cameras, meshes, blob shadows, trails and particle systems. Each chain
 * opens a type and adds its fields one by one. Enums and structs are registered ahead of the
 * components whose fields use them. The code keeps no state of its own; what it records lives in
 * the registry.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The strings are the names that data uses, so a C++ member can be renamed freely, while changing
// a string breaks files that already use it.
void RegisterRenderTypes() {
    auto& r = TypeRegistry::Global();
    // The alpha of color also picks how a mesh is drawn: 1 is opaque, 0.5 goes to the blended part
    // of the pass, and 0 makes SceneRenderer skip that slot.
    r.Struct<Material>("Material")
        .Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture);

    // SceneRenderer sorts by depth, lowest first, and only the first camera clears the colour:
    // with depths 0 and 1, the camera at 0 clears.
    r.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);

    // Names are paired by hand, so a new enumerator needs its own entry here.
    r.Enum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                            {"Box", PrimitiveType::Box},
                                            {"Sphere", PrimitiveType::Sphere},
                                            {"Capsule", PrimitiveType::Capsule},
                                            {"Cylinder", PrimitiveType::Cylinder},
                                            {"Plane", PrimitiveType::Plane}});
    r.Component<MeshFilter>("MeshFilter").Field("primitive", &MeshFilter::primitive);
    using Materials = std::vector<std::shared_ptr<const Material>>;
    // The member is declared in Renderer, so its pointer has a Renderer type; the value type is
    // therefore named instead of deduced. The data name is "materials", not the member's name.
    r.Component<MeshRenderer>("MeshRenderer").Field<Materials>("materials", &MeshRenderer::sharedMaterials);

    r.Component<BlobShadow>("BlobShadow")
        .Field("radius", &BlobShadow::radius)
        .Field("color", &BlobShadow::color)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight);

    // maxPoints sizes the point ring in OnCreate, so a value set later does not change the
    // capacity.
    r.Component<TrailRenderer>("TrailRenderer")
        .Field<Materials>("materials", &TrailRenderer::sharedMaterials)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("maxPoints", &TrailRenderer::maxPoints);

    r.Enum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere},
                                            {"Hemisphere", ParticleShape::Hemisphere},
                                            {"Cone", ParticleShape::Cone}});
    r.Enum<SimulationSpace>("SimulationSpace", {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    r.Struct<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("simulationSpace", &ParticleSystem::simulationSpace);
}

}  // namespace engine
