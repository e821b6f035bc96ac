#pragma once
// NavMeshSource: marks a box of its object as navmesh geometry, walkable ground or an
// obstacle that agents walk around.
//
//   auto& floor = ground.AddComponent<NavMeshSource>();
//   floor.size = {30, 1, 30};                  // local metres, scaled by the transform
//   rock.AddComponent<NavMeshSource>().area = NavArea::Obstacle;
//
// Sources count while active and enabled; the mesh is rebuilt when a scene loads or
// unloads, or at the next query after a source came or went. Sources are static.
#include "engine/core/Component.h"
#include "engine/navigation/NavGeometry.h"

#include <glm/glm.hpp>

namespace engine {

class NavigationWorld;

class NavMeshSource : public ComponentOf<NavMeshSource> {
public:
    NavArea area = NavArea::Walkable;
    glm::vec3 center{0.0f};  ///< local metres, centre of the box
    glm::vec3 size{1.0f};    ///< local metres, full edge lengths (all positive)

    /// Maps the unit cube centred on the origin onto the box in world space.
    glm::mat4 BoxToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* _world = nullptr;
};

}  // namespace engine
