#pragma once
// The bare-DetourCrowd set-up that matches a NavAgent's defaults (NavCrowdDefaults: the
// avoidance level and its sampling, query range, path optimisation, update flags), for
// the benchmarks that compare our layer with the library used directly.
//
//   crowd->init(8, radius * engine::NavCrowdDefaults::kGridRadiusScale, mesh);
//   bench::UseDefaultAvoidance(*crowd);
//   const dtCrowdAgentParams params = bench::ChaserParams(0.4f, 1.0f, 3.5f);
#include "engine/navigation/NavCrowdDefaults.h"

#include <DetourCrowd.h>

namespace bench {

using Defaults = engine::NavCrowdDefaults;

/// Sets up the crowd's slot for the default avoidance level as NavigationWorld does.
inline void UseDefaultAvoidance(dtCrowd& crowd) {
    const int slot = Defaults::Slot(Defaults::kAvoidance);
    const dtObstacleAvoidanceParams avoidance =
        Defaults::WithSampling(*crowd.getObstacleAvoidanceParams(slot), Defaults::kAvoidance);
    crowd.setObstacleAvoidanceParams(slot, &avoidance);
}

/// An agent's parameters as a NavAgent with these values and defaults otherwise sets them.
inline dtCrowdAgentParams ChaserParams(float radius, float height, float speed,
                                       float queryRadii = Defaults::kCollisionQueryRadii) {
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = Defaults::kAcceleration;
    params.maxSpeed = speed;
    params.collisionQueryRange = radius * queryRadii;
    params.pathOptimizationRange = radius * Defaults::kPathOptimizationRadii;
    params.separationWeight = Defaults::kSeparationWeight;
    if (Defaults::kAnticipateTurns) params.updateFlags |= DT_CROWD_ANTICIPATE_TURNS;
    if (Defaults::kOptimizeVisibility) params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    if (Defaults::kOptimizeTopology) params.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
    if (Defaults::kSeparation) params.updateFlags |= DT_CROWD_SEPARATION;
    if (Defaults::kAvoidance != engine::NavAvoidance::None) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = static_cast<unsigned char>(Defaults::Slot(Defaults::kAvoidance));
    }
    return params;
}

}  // namespace bench
