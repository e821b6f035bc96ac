#pragma once
// The bare-DetourCrowd set-up that matches a NavAgent's defaults (NavCrowdDefaults: the
// avoidance level and its sampling, query range, path optimisation, update flags), for
// the benchmarks that compare our layer with the library used directly.
//
//   crowd->init(8, radius * engine::NavCrowdDefaults::kGridRadiusScale, mesh);
//   bench::UseDefaultAvoidance(*crowd);
//   const dtCrowdAgentParams params = bench::ChaserParams(0.4f, 1.0f, 3.5f);
#include "engine/navigation/NavCrowdDefaults.h"
#include "engine/navigation/NavCrowdParams.h"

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

/// A NavAgent's crowd settings at their defaults, by the same names.
struct ChaserSettings {
    float radius, height, speed;
    float collisionQueryRange = Defaults::kCollisionQueryRadii;
    float acceleration = Defaults::kAcceleration;
    engine::NavAvoidance avoidance = Defaults::kAvoidance;
    bool anticipateTurns = Defaults::kAnticipateTurns;
    bool separation = Defaults::kSeparation;
    bool optimizeTopology = Defaults::kOptimizeTopology;
    bool optimizeVisibility = Defaults::kOptimizeVisibility;
};

/// An agent's parameters as a NavAgent with these values and defaults otherwise sets them.
inline dtCrowdAgentParams ChaserParams(float radius, float height, float speed,
                                       float queryRadii = Defaults::kCollisionQueryRadii) {
    return engine::CrowdAgentParams(
        ChaserSettings{.radius = radius, .height = height, .speed = speed, .collisionQueryRange = queryRadii});
}

}  // namespace bench
