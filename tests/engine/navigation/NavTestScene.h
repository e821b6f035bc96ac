#pragma once
// Small navmesh worlds for the navigation tests: a 20 x 20 m floor (top at y = 0) and
// box obstacles standing on it, all as NavMeshSource components of a scene.
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"

#include <glm/glm.hpp>

namespace engine::testing {

/// Floor of `extent` x `extent` metres, top at y = 0, centred on the origin.
SceneObject& AddFloor(Scene& scene, float extent = 20.0f);
/// A 1.5 m high obstacle standing on the floor: `centre` and `size` in x and z.
SceneObject& AddObstacle(Scene& scene, glm::vec2 centre, glm::vec2 size);
/// The standard test arena: floor plus a wall 1 m thick from z = -4 to 4 at x = 0.
void AddWallArena(Scene& scene);
NavAgent& AddAgent(Scene& scene, const glm::vec3& position, const char* name = "Agent");

}  // namespace engine::testing
