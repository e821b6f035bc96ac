#include "engine/navigation/CrowdAvoidance.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cfloat>

namespace engine {

bool NeedsAvoidance(const dtCrowdAgent& agent) {
    if (agent.nneis > 0) return true;
    const dtLocalBoundary& boundary = agent.boundary;
    if (boundary.getCenter()[0] == FLT_MAX) return true;  // reset, not looked round since
    for (int i = 0; i < boundary.getSegmentCount(); ++i) {
        const float* segment = boundary.getSegment(i);
        // The crowd leaves out the segments whose back faces the agent; any other counts.
        if (dtTriArea2D(agent.npos, segment, segment + 3) >= 0.0f) return true;
    }
    return false;
}

void ChooseAvoidance(dtCrowdAgent& agent, bool avoids) {
    if (avoids && NeedsAvoidance(agent)) agent.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
        agent.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
}

}  // namespace engine
