#pragma once
// CrowdAgentParams: a crowd agent's settings as DetourCrowd takes them, from anything
// with NavAgent's setting names (NavAgent itself, and the bare-library benchmarks' copy
// of its defaults), so the two set agents up the one way.
//
//   const dtCrowdAgentParams params = CrowdAgentParams(agent);
#include "engine/navigation/NavCrowdDefaults.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace engine {

template <class Agent>
dtCrowdAgentParams CrowdAgentParams(const Agent& agent) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    p.collisionQueryRange = agent.radius * std::max(agent.collisionQueryRange, 0.0f);
    p.pathOptimizationRange = agent.radius * NavCrowdDefaults::kPathOptimizationRadii;
    p.separationWeight = NavCrowdDefaults::kSeparationWeight;
    if (agent.anticipateTurns) p.updateFlags |= DT_CROWD_ANTICIPATE_TURNS;
    if (agent.optimizeVisibility) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    if (agent.optimizeTopology) p.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
    if (agent.separation) p.updateFlags |= DT_CROWD_SEPARATION;
    if (agent.avoidance != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(NavCrowdDefaults::Slot(agent.avoidance));
    }
    return p;
}

}  // namespace engine
