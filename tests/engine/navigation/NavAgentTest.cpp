// NavAgent walking real Recast/Detour meshes frame by frame.
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/NavTestScene.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

// Height is left out, so a pivot above the mesh or a mesh surface slightly off y = 0 does not
// count as distance.
float DistanceXZ(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Steps until the agent is within `reach` of `target` (or `maxFrames` pass); true when it got there.
bool WalkUntilNear(TestRuntime& rt, NavAgent& agent, const glm::vec3& target, float reach, int maxFrames,
                   const std::function<void(const glm::vec3&)>& eachFrame = {}) {
    // The frame runs before the check, so at least one frame passes even if the agent already
    // stands at the target. `eachFrame` also sees the position of the frame that arrives.
    for (int i = 0; i < maxFrames; ++i) {
        rt.Frames(1);
        const glm::vec3 p = agent.transform().Position();
        if (eachFrame) eachFrame(p);
        if (DistanceXZ(p, target) <= reach) return true;
    }
    return false;
}

// The wall arena with one agent set walking the open lane north of the wall.
const glm::vec3 kLaneStart(-5, 0, 6), kLaneEnd(5, 0, 6);
// The lane at z = 6 passes the wall's end at z = 4, so the walk is a straight 10 m. With `frames`
// at 0 the agent comes back before its first step, which lets a test set fields first.
NavAgent& StartLaneWalk(TestRuntime& rt, int frames) {
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), kLaneStart);
    agent.SetDestination(kLaneEnd);
    rt.Frames(frames);
    return agent;
}

TEST(NavAgent_Path, ReachesATargetAroundAnObstacle) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), {-5, 0, 0});
    const glm::vec3 target(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(target));
    float widest = 0.0f;
    const bool arrived = WalkUntilNear(rt, agent, target, 0.05f, 400, [&](const glm::vec3& p) {
        // The wall's half extents are 0.5 and 4 m; the box tested adds 0.3 m to both. A point at
        // (0.7, 4.2) fails, while (0.7, 4.4) is past the end and passes. The pivot has to keep
        // this clearance on every frame, not just at the end.
        EXPECT_FALSE(std::abs(p.x) < 0.8f && std::abs(p.z) < 4.3f) << "walked into the wall at " << p.x << ", " << p.z;
        widest = std::max(widest, std::abs(p.z));
    });
    ASSERT_TRUE(arrived);
    // Start and target both lie on z = 0 with the wall between them, so a route that never leaves
    // |z| < 4 would have gone through it.
    EXPECT_GT(widest, 4.0f) << "went round the wall's end";
    // A few more frames after arrival show that the finished path is kept and still reads as
    // complete, instead of being dropped once the target is reached.
    rt.Frames(5);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    // The last leg comes back from the wall's end at a slant, so the facing only has to lean
    // clearly towards +x, not point straight along it.
    EXPECT_GT(agent.transform().Forward().x, 0.3f) << "faces the way it walked";
    EXPECT_GT(NavigationWorld::Of(rt.runtime()).stats().pathRequests, 0u);
}

TEST(NavAgent_Path, HaltsAtTheStoppingDistanceAndStaysThere) {
    TestRuntime rt;
    NavAgent& agent = StartLaneWalk(rt, 0);
    // Set after the destination but before the first frame, so the whole walk runs with it.
    agent.stoppingDistance = 2.0f;
    const glm::vec3 target = kLaneEnd;
    rt.Frames(250);
    const glm::vec3 halted = agent.transform().Position();
    EXPECT_NEAR(DistanceXZ(halted, target), 2.0f, 0.15f);
    // The agent stands near x = 3 and the new target is at x = 4.5, about 1.5 m off and inside the
    // 2 m stopping distance, so it must not move.
    agent.SetDestination(target + glm::vec3(-0.5f, 0, 0));  // still within reach: no new walk
    rt.Frames(50);
    EXPECT_LT(DistanceXZ(agent.transform().Position(), halted), 1e-3f);
}

TEST(NavAgent_Path, RenewingAMovingDestinationEveryFrameKeepsUp) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), {-6, 0, 0});
    agent.speed = 5.0f;
    // The quarry walks slower than the agent along z = 6: the agent must catch it.
    glm::vec3 quarry(-6, 0, 6);
    for (int i = 0; i < 300; ++i) {
        // At 0.04 m a frame the quarry needs all 300 frames to go the 12 m from x = -6 to x = 6,
        // so the destination is different on every call of the loop.
        quarry.x = std::min(6.0f, quarry.x + 2.0f * 0.02f);
        agent.SetDestination(quarry);
        rt.Frames(1);
    }
    // The quarry now stands still and the destination is no longer renewed, so the agent can close
    // the last gap and stop on it.
    rt.Frames(50);
    EXPECT_LT(DistanceXZ(agent.transform().Position(), quarry), 0.05f);
    const NavStats& stats = NavigationWorld::Of(rt.runtime()).stats();
    // Nearly every call moves the destination by 4 cm. If each one started a path search, requests
    // would be at least level with slides.
    EXPECT_GT(stats.targetSlides, stats.pathRequests) << "a creeping destination slides, it is not searched anew";
}

TEST(NavAgent_Stop, HaltsAtOnceKeepsThePathAndResumes) {
    TestRuntime rt;
    NavAgent& agent = StartLaneWalk(rt, 30);
    agent.isStopped = true;
    // The flag is read as the frame runs, so the resting place is taken one frame later; the 20
    // frames after it may not drift by even a millimetre.
    rt.Frames(1);
    const glm::vec3 stopped = agent.transform().Position();
    rt.Frames(20);
    EXPECT_LT(DistanceXZ(agent.transform().Position(), stopped), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    // No new SetDestination: clearing the flag is enough, because the path was kept while stopped.
    agent.isStopped = false;
    EXPECT_TRUE(WalkUntilNear(rt, agent, kLaneEnd, 0.05f, 300));
}

TEST(NavAgent_Warp, AWriteToTheTransformWarpsTheAgentThere) {
    TestRuntime rt;
    NavAgent& agent = StartLaneWalk(rt, 20);

    // A rotation alone is no teleport: the walk goes on from where it was.
    const glm::vec3 before = agent.transform().Position();
    agent.transform().SetEulerAngles({0, 180, 0});
    rt.Frames(1);
    // One frame of 0.02 s covers at most speed * 0.02, plus a millimetre for rounding. A larger
    // jump would mean the rotation was taken for a teleport.
    EXPECT_LT(DistanceXZ(agent.transform().Position(), before), agent.speed * 0.02f + 1e-3f);

    // A pooled enemy placed at a spawn marker: it walks on from the marker.
    const glm::vec3 marker(-5, 0, -6);
    agent.transform().SetPosition(marker);
    rt.Frames(1);
    // The agent may already have taken one step from the marker, so the bound is again a single
    // frame's walk. Had the crowd overwritten the move, it would be back near z = 6, some 12 m
    // away.
    EXPECT_LT(DistanceXZ(agent.transform().Position(), marker), agent.speed * 0.02f + 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    // The destination outlives the teleport. From z = -6 the way to the lane's end leads past the
    // wall to the other side, hence more frames than for the straight lane.
    EXPECT_TRUE(WalkUntilNear(rt, agent, kLaneEnd, 0.05f, 400));
}

TEST(NavAgent_Warp, WarpSnapsOntoTheMeshAndRefusesFarPoints) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), {-5, 0.5f, 6});
    agent.baseOffset = 0.5f;
    rt.Frames(1);
    EXPECT_NEAR(agent.transform().Position().y, 0.5f, 0.05f) << "pivot stays baseOffset above the mesh";

    // No frame runs between the warp and the check: Warp moves the transform itself, at once.
    ASSERT_TRUE(agent.Warp({3, 0.5f, -6}));
    EXPECT_NEAR(DistanceXZ(agent.transform().Position(), {3, 0, -6}), 0.0f, 0.05f);
    // Capturing starts after the successful warp, so the warning can only come from the refused
    // one.
    ScopedLogCapture log;
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    EXPECT_TRUE(log.Contains("off the navmesh", LogLevel::Warning));
    // A refused warp leaves the agent where the last good one put it.
    EXPECT_NEAR(DistanceXZ(agent.transform().Position(), {3, 0, -6}), 0.0f, 0.05f);
}

TEST(NavAgent_Raycast, FromItsPolygonAgreesWithTheMeshSearchAndFollowsAMove) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), {-3, 0, 0});
    // The agent needs a place on the mesh, asserted next, before its ray can start from a polygon.
    rt.Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    // Both outcomes are covered. The ray to (3, 0) meets the wall, and the ones to (-3, 8) and
    // (-8, -8) stay west of it. The ray to (2, 6) reaches x = 0 after 3/5 of its way, at z = 3.6,
    // still short of the wall's end at 4, so it is blocked too.
    const glm::vec3 targets[] = {{3, 0, 0}, {-3, 0, 8}, {-8, 0, -8}, {2, 0, 6}};
    for (const glm::vec3& to : targets) {
        SCOPED_TRACE(::testing::Message() << to.x << ", " << to.z);
        NavMeshHit fromAgent, searched;
        // The search by position serves as the reference; the agent's shortcut has to give the
        // same answer, distance and end point.
        EXPECT_EQ(agent.Raycast(to, fromAgent), NavMesh::Raycast(agent.transform().Position(), to, searched));
        EXPECT_NEAR(fromAgent.distance, searched.distance, 1e-3f);
        EXPECT_LT(glm::length(fromAgent.position - searched.position), 1e-3f);
    }

    // Put east of the wall before the crowd sees the move: the ray starts there, not
    // from the polygon the crowd still holds west of the wall.
    agent.transform().SetPosition({3, 0, 0});
    NavMeshHit hit;
    // From x = 3 the ray to x = 6 is clear and the one to x = -3 crosses the wall. Cast from the
    // old place west of the wall, the first would be blocked and the second would have no length
    // to cover.
    EXPECT_FALSE(agent.Raycast({6, 0, 0}, hit));
    EXPECT_TRUE(agent.Raycast({-3, 0, 0}, hit));
}

TEST(NavAgent_Enable, LeavesTheCrowdWhenDisabledAndRejoinsWhereItStands) {
    struct Way {
        const char* name;
        std::function<void(NavAgent&, bool)> setEnabled;
    };
    // Switching off the whole object and switching off just the component must have the same
    // effect on the crowd, so one body runs for both.
    const Way ways[] = {
        {"object", [](NavAgent& a, bool on) { a.sceneObject().SetActive(on); }},
        {"component", [](NavAgent& a, bool on) { a.SetEnabled(on); }},
    };
    for (const Way& way : ways) {
        TestRuntime rt;
        NavAgent& agent = StartLaneWalk(rt, 20);
        auto& world = NavigationWorld::Of(rt.runtime());

        way.setEnabled(agent, false);
        // Checked without a frame in between: the agent leaves the crowd during the call that
        // disables it.
        EXPECT_EQ(world.AgentCount(), 0u) << way.name;
        EXPECT_FALSE(agent.isOnNavMesh()) << way.name;
        const glm::vec3 elsewhere(-5, 0, -6);
        agent.transform().SetPosition(elsewhere);
        rt.Frames(10);
        // Exact equality, because nothing may write to the transform of a disabled agent, not even
        // to snap it to the mesh.
        EXPECT_EQ(agent.transform().Position(), elsewhere) << way.name;

        way.setEnabled(agent, true);
        // Enabling takes effect in the call as well, and the agent joins at the place it was moved
        // to, not where it left the crowd.
        EXPECT_EQ(world.AgentCount(), 1u) << way.name;
        EXPECT_TRUE(agent.isOnNavMesh()) << way.name;
        EXPECT_FALSE(agent.hasPath()) << way.name << ": a disabled agent forgets its path";
        rt.Frames(10);
        // With the old path forgotten there is nothing to walk to, so ten frames leave it
        // standing.
        EXPECT_LT(DistanceXZ(agent.transform().Position(), elsewhere), 1e-3f) << way.name;
        agent.SetDestination({5, 0, -6});
        EXPECT_TRUE(WalkUntilNear(rt, agent, {5, 0, -6}, 0.05f, 300)) << way.name;
    }
}

TEST(NavAgent_Destination, OffTheMeshSnapsNearbyAndFailsFarAway) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& agent = AddAgent(rt.scene(), {-5, 0, 6});
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 expected;  // where the snapped destination lies (x or z within reach)
    };
    // The mesh ends an agent radius of 0.4 m short of an edge. From x = -0.2 the west face at -0.5
    // is the nearer, which gives -0.9; the floor's edge at 10 gives 9.6. The point 2.5 m up drops
    // straight down. The 0.25 m tolerance allows for the grid the mesh is built on.
    const Case cases[] = {
        {"inside the wall", {-0.2f, 0, 2}, {-0.9f, 0, 2}},
        {"past the floor's edge", {3, 0, 11}, {3, 0, 9.6f}},
        {"above the floor", {3, 2.5f, 3}, {3, 0, 3}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(agent.SetDestination(c.target)) << c.name;
        EXPECT_LT(DistanceXZ(agent.destination(), c.expected), 0.25f) << c.name;
        EXPECT_NEAR(agent.destination().y, 0.0f, 0.1f) << c.name;
    }
    // The last case's destination, near (3, 0, 3), which the two refused calls below must leave in
    // force.
    const glm::vec3 kept = agent.destination();
    ScopedLogCapture log;
    EXPECT_FALSE(agent.SetDestination({0, 0, 60}));
    EXPECT_FALSE(agent.SetDestination({0, 0, 61}));  // renewed every frame
    // Two misses, one line: a caller that renews a bad destination every frame must not fill the
    // log.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'Agent' SetDestination", LogLevel::Warning));
    EXPECT_EQ(agent.destination(), kept);
    EXPECT_TRUE(WalkUntilNear(rt, agent, kept, 0.05f, 300));
}

TEST(NavAgent_Destination, MissesAreCountedAndOnlyTheWorldsFirstIsLogged) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& a = AddAgent(rt.scene(), {-5, 0, 6}, "A");
    NavAgent& b = AddAgent(rt.scene(), {-5, 0, -6}, "B");
    // Held by reference, so the count read at the end includes the calls made below.
    const NavStats& stats = NavigationWorld::Of(rt.runtime()).stats();
    ScopedLogCapture log;
    // A chased target that leaves the mesh, comes back and leaves again, for two agents.
    const glm::vec3 targets[] = {{0, 0, 60}, {5, 0, 6}, {0, 0, 61}};
    for (const glm::vec3& target : targets) {
        a.SetDestination(target);
        b.SetDestination(target);
    }
    // Three targets for two agents make six calls. The first and third target are off the mesh, so
    // 2 * 2 = 4 of them miss.
    EXPECT_EQ(stats.destinationMisses, 4u);
    // The good destination in the middle does not rearm the message, and B gets no line of its
    // own: the limit holds for the world, not for each agent.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'A' SetDestination: (0.00, 0.00, 60.00) is off the navmesh", LogLevel::Warning));
}

TEST(NavAgent_Destination, AgentsChasingOneTargetShareOneSnapUntilTheMeshChanges) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavAgent& a = AddAgent(rt.scene(), {-5, 0, 6}, "A");
    NavAgent& b = AddAgent(rt.scene(), {-5, 0, -6}, "B");
    NavigationWorld& world = NavigationWorld::Of(rt.runtime());
    const std::uint64_t before = world.stats().destinationSnaps;
    const glm::vec3 target(5, 0, 6);
    // B first snaps a point 1 m away, so the answer remembered at that moment is not the one A is
    // about to need.
    ASSERT_TRUE(b.SetDestination(target + glm::vec3(0, 0, 1)));
    ASSERT_TRUE(a.SetDestination(target));  // the target moved: a new search
    ASSERT_TRUE(b.SetDestination(target));
    // One snap for B's first point and one for A's target; B's second call reuses A's answer.
    // Without sharing the count would be 3.
    EXPECT_EQ(world.stats().destinationSnaps, before + 2);
    EXPECT_EQ(a.destination(), b.destination());

    // A box over the target rebuilds the mesh: the old answer (inside the box) is stale.
    AddObstacle(rt.scene(), {5, 6}, {2, 2});
    // The box is centred on the target and reaches 1 m to each side, so an answer closer than 0.9
    // m could only be the remembered one from the old mesh.
    rt.Frames(1);
    ASSERT_TRUE(a.SetDestination(target));
    EXPECT_GT(DistanceXZ(a.destination(), target), 0.9f) << "snapped beside the new box, not into it";
}

TEST(NavAgent_Join, AgentsWaitForAMeshAndJoinWhenItIsBuilt) {
    TestRuntime rt;
    NavAgent& agent = AddAgent(rt.scene(), {-5, 0, 6});
    // With no mesh yet the destination is accepted and remembered, not refused as a miss.
    EXPECT_TRUE(agent.SetDestination({5, 0, 6}));
    rt.Frames(10);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().Position(), glm::vec3(-5, 0, 6));

    AddWallArena(rt.scene());
    // SetDestination is not called again: once the mesh exists the agent joins it and walks to the
    // destination given before.
    EXPECT_TRUE(WalkUntilNear(rt, agent, {5, 0, 6}, 0.05f, 300));
}

TEST(NavAgent_Join, AnAgentOffTheMeshWaitsUntilMovedOntoIt) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    // Starts before the agent is created, so the warning is caught whether it comes on creation or
    // in a later frame.
    ScopedLogCapture log;
    NavAgent& agent = AddAgent(rt.scene(), {40, 0, 40}, "Stray");
    rt.Frames(5);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.Contains("'Stray' stands off the navmesh", LogLevel::Warning));
    agent.transform().SetPosition({-5, 0, 6});
    // Moving the transform is enough; the next frame tries to join again without any call on the
    // agent.
    rt.Frames(1);
    EXPECT_TRUE(agent.isOnNavMesh());

    NavAgent& warped = AddAgent(rt.scene(), {40, 0, 40}, "Warped");
    EXPECT_FALSE(warped.isOnNavMesh());
    // Unlike a write to the transform, Warp puts a waiting agent on the mesh at once, with no
    // frame in between.
    EXPECT_TRUE(warped.Warp({5, 0, -6}));
    EXPECT_TRUE(warped.isOnNavMesh());
    EXPECT_LT(DistanceXZ(warped.transform().Position(), {5, 0, -6}), 0.05f);
}

TEST(NavAgent_Crowd, MoreAgentsThanTheFirstCrowdHoldsAllWalk) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    std::vector<NavAgent*> agents;
    // Eight columns and five rows, 0.9 m apart, from (-8, -8) to (-1.7, -4.4), all on open floor.
    // With a radius of 0.3 m neighbours start 0.3 m apart and do not overlap.
    for (int i = 0; i < 40; ++i) {
        const int column = i % 8, row = i / 8;
        agents.push_back(&AddAgent(rt.scene(), {-8.0f + float(column) * 0.9f, 0, -8.0f + float(row) * 0.9f}));
        agents.back()->radius = 0.3f;
    }
    const glm::vec3 target(6, 0, 6);
    std::vector<glm::vec3> start;
    for (NavAgent* a : agents) {
        a->SetDestination(target);
        start.push_back(a->transform().Position());
    }
    rt.Frames(100);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->isOnNavMesh()) << i;
        // Forty agents cannot all stand on one target, so the test asks for more than 1 m of
        // walking from each, not for arrival. An agent left out of a crowd that failed to grow
        // would still be at its start.
        EXPECT_GT(DistanceXZ(agents[i]->transform().Position(), start[i]), 1.0f) << i << " walked";
    }
}

}  // namespace
}  // namespace engine::testing
