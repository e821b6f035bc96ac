/*
 * Builds scene objects with navigation components and returns references to them, so a test can go
 * on changing what it placed; AddWallArena combines the floor and obstacle helpers.
 */
#include "tests/engine/navigation/NavTestScene.h"

#include "engine/navigation/NavMeshSource.h"

namespace engine::testing {

SceneObject& AddFloor(Scene& scene, float extent) {
    SceneObject& floor = scene.CreateObject("Floor");
    // The box is 1 m high around its centre, so its top lies at 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<NavMeshSource>().size = {extent, 1.0f, extent};
    return floor;
}

SceneObject& AddObstacle(Scene& scene, glm::vec2 centre, glm::vec2 size) {
    SceneObject& rock = scene.CreateObject("Obstacle");
    // Half the height of 1.5, so the base rests on the floor.
    rock.transform().SetPosition({centre.x, 0.75f, centre.y});
    auto& source = rock.AddComponent<NavMeshSource>();
    source.area = NavArea::Obstacle;
    source.size = {size.x, 1.5f, size.y};
    return rock;
}

void AddWallArena(Scene& scene) {
    AddFloor(scene);
    AddObstacle(scene, {0, 0}, {1, 8});
}

NavAgent& AddAgent(Scene& scene, const glm::vec3& position, const char* name) {
    SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<NavAgent>();
}

}  // namespace engine::testing
