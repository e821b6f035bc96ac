#pragma once
// BenchArenaDriver: runs the benchmark scene's frame on our runtime and keeps its
// tally. Each frame in OnUpdate: the ball's impulse every 50 frames, then the chasers'
// new destination (the ball) every 10 frames; the navigation phase then moves the
// chasers, and the next physics step moves their kinematic bodies there and the ball.
// So the order is impulse, chasers, physics step, as the scene asks.
//
//   auto& driver = root.AddComponent<BenchArenaDriver>();
//   driver.ball = &ballBody;  driver.chasers.emplace_back(&agent);
//   ... run frames ...;  const BenchArenaResult r = driver.Result();
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "scenes/bencharena/BenchArenaLayout.h"
#include "scenes/bencharena/BenchRandom.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Body;
class NavAgent;
class NavigationWorld;
}  // namespace engine

namespace scenes {

/// What a run did, for the check line and the tests.
struct BenchArenaResult {
    std::int64_t frames = 0;
    std::uint64_t pathQueries = 0;    ///< searches plus target slides the navigation layer did
    std::uint64_t emptyPaths = 0;     ///< searches that found nothing, destinations off the mesh
    glm::vec3 ball{0.0f};             ///< where the ball is now
    float ballFarthest = 0.0f;        ///< largest |x| or |z| of the ball's centre seen, metres
    float ballLowest = 0.0f;          ///< lowest y of the ball's centre seen, metres
    float chaserMeanDistance = 0.0f;  ///< metres from each chaser to the ball now, averaged
    float chaserMeanTravel = 0.0f;    ///< metres each chaser walked (on the floor plane), averaged
    float chaserMinTravel = 0.0f;     ///< metres walked by the chaser that walked least
};

class BenchArenaDriver : public engine::ComponentOf<BenchArenaDriver> {
public:
    engine::Ref<engine::Body> ball;
    std::vector<engine::Ref<engine::NavAgent>> chasers;

    void OnUpdate() override;
    /// The tally so far, counting the chasers' moves of the latest frame.
    BenchArenaResult Result() const;

private:
    /// Adds each chaser's move since the last call to its travel; watches the ball.
    void Observe(std::vector<glm::vec3>& chaserPositions, std::vector<double>& travel, BenchArenaResult& watch) const;

    BenchRandom _random = BenchArenaLayout::BallTargetStream();
    engine::NavigationWorld* _navigation = nullptr;
    std::uint64_t _queriesBefore = 0;
    std::uint64_t _failedBefore = 0;
    std::uint64_t _rejected = 0;
    std::int64_t _frame = 0;
    std::vector<glm::vec3> _lastPositions;  // sized to the chasers on the first frame
    std::vector<double> _travel;
    BenchArenaResult _watch;
};

}  // namespace scenes
