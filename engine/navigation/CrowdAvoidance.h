#pragma once
// CrowdAvoidance: whether a crowd agent samples avoidance velocities in the crowd's next
// update. Sampling round nothing only blurs the velocity the agent wants (the samples lie
// on rings about it), so an agent with no neighbour and no wall segment facing it takes
// that velocity as it is. NavigationWorld calls it for every agent before each update,
// and so do the bare-library benchmarks, so both do the same work.
//
//   for (int i : agents) ChooseAvoidance(*crowd.getEditableAgent(i), avoids);
//   crowd.update(dt, nullptr);

struct dtCrowdAgent;

namespace engine {

/// True unless the agent's last look round (the crowd's previous update: neighbours and
/// the wall segments of its local boundary) found nothing the crowd would steer round. An
/// agent that has not looked yet (just placed) needs it.
bool NeedsAvoidance(const dtCrowdAgent& agent);
/// Sets the agent's avoidance flag for the next update: on when its settings ask for
/// avoidance (`avoids`) and it NeedsAvoidance, else off.
void ChooseAvoidance(dtCrowdAgent& agent, bool avoids);

}  // namespace engine
