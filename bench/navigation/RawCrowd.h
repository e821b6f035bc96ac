#pragma once
// The bare-DetourCrowd set-up that matches a NavAgent's defaults (Medium avoidance,
// 6-radius collision range, 30-radius path optimisation, no visibility optimisation),
// for the benchmarks that compare our layer with the library used directly.
//
//   crowd->init(8, radius * 3.0f, mesh);
//   bench::UseMediumAvoidance(*crowd);
//   const dtCrowdAgentParams params = bench::ChaserParams(0.4f, 1.0f, 3.5f);
#include <DetourCrowd.h>

namespace bench {

/// Avoidance slot the chasers use.
constexpr unsigned char kMediumAvoidanceSlot = 1;

inline void UseMediumAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(kMediumAvoidanceSlot);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(kMediumAvoidanceSlot, &avoidance);
}

inline dtCrowdAgentParams ChaserParams(float radius, float height, float speed) {
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = speed;
    params.collisionQueryRange = radius * 6.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = kMediumAvoidanceSlot;
    return params;
}

}  // namespace bench
