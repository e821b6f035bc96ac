// Which crowd agents sample avoidance, on a real Detour crowd over the wall arena's mesh.
#include "engine/navigation/CrowdAvoidance.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::testing {
namespace {

// Detour allocates a crowd through its own allocator, so it has to go back through dtFreeCrowd; a
// plain delete would not match.
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The 20 x 20 m floor with a wall 1 m thick from z = -4 to 4 at x = 0, as in NavTestScene.
NavMeshPtr WallArenaMesh() {
    NavGeometry geometry;
    geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), {20, 1, 20}), NavArea::Walkable);
    geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.75f, 0}), {1, 1.5f, 8}), NavArea::Obstacle);
    // A failed build is recorded and answered with null rather than ending the test here, because
    // ASSERT cannot be used in a function that returns a value. The caller asserts on the pointer.
    Result<NavMeshPtr> mesh = NavMeshBuilder::Build(geometry, NavBuildSettings{});
    EXPECT_TRUE(mesh) << mesh.error();
    return mesh ? std::move(*mesh) : nullptr;
}

// Agents of radius 0.4 m that look 2.4 m round them, standing still.
std::unique_ptr<dtCrowd, CrowdDeleter> CrowdAt(dtNavMesh& mesh, const std::vector<glm::vec3>& positions) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    // Room for 8 agents, none wider than 1.2 m in radius. addAgent answers -1 when the crowd is
    // full, which the check in the loop catches.
    EXPECT_TRUE(crowd->init(8, 1.2f, &mesh));
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 2.4f;
    params.pathOptimizationRange = 12.0f;
    params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE;
    for (const glm::vec3& p : positions) {
        const float at[3] = {p.x, p.y, p.z};
        EXPECT_GE(crowd->addAgent(at, &params), 0);
    }
    return crowd;
}

bool Avoids(const dtCrowdAgent& agent) { return (agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0; }

TEST(CrowdAvoidance, SampledOnlyWithANeighbourOrAWallInRange) {
    const NavMeshPtr mesh = WallArenaMesh();
    ASSERT_TRUE(mesh);
    struct Case {
        const char* name;
        std::vector<glm::vec3> agents;  // the first is the one asked about
        bool needs;
    };
    // The look is 2.4 m. The second agent is 1 m away in one case and 3 m by 2 m, about 3.6 m, in
    // the next. The wall's face at x = -0.5 is 1.3 m from x = -1.8, and the floor's edge at z = 10
    // is 1.2 m from z = 8.8.
    const Case cases[] = {
        {"alone in the open", {{-5, 0, 6}}, false},
        {"another agent a metre away", {{-5, 0, 6}, {-4, 0, 6}}, true},
        {"another agent beyond its look", {{-5, 0, 6}, {-2, 0, 8}}, false},
        {"beside the wall", {{-1.8f, 0, 0}}, true},
        {"by the floor's edge", {{-5, 0, 8.8f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto crowd = CrowdAt(*mesh, c.agents);
        dtCrowdAgent& agent = *crowd->getEditableAgent(0);
        // Neighbours and walls are gathered in update, so before the first one an empty list
        // proves nothing and the answer must be yes.
        EXPECT_TRUE(NeedsAvoidance(agent)) << "it has not looked round yet";
        crowd->update(0.02f, nullptr);
        EXPECT_EQ(NeedsAvoidance(agent), c.needs);
        ChooseAvoidance(agent, true);
        EXPECT_EQ(Avoids(agent), c.needs);
        // Runs after the call that may have set the flag, so in the cases that need avoidance this
        // shows the flag being cleared, not merely left unset.
        ChooseAvoidance(agent, false);
        EXPECT_FALSE(Avoids(agent)) << "an agent set to no avoidance never samples";
    }
}

}  // namespace
}  // namespace engine::testing
