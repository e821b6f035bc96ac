/*
 * Pushes the ball, sends the chasers after it and measures both. OnUpdate samples positions before
 * it gives new orders, so a sample covers the movement that followed the previous update. Result
 * adds one last sample on copies of the tally, so it can be called at any time without disturbing
 * the run. The chasers, their last positions and their travel share one index, so the chaser list
 * must be filled before the first update and must not shrink afterwards.
 */
#include "scenes/bencharena/BenchArenaDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/ForceMode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scenes {

void BenchArenaDriver::OnUpdate() {
    if (_frame == 0) {
        _navigation = engine::NavigationWorld::Current();
        // The navigation counters may already hold earlier work, so their values are kept here and
        // Result reports only the difference.
        _queriesBefore = _navigation->stats().pathRequests + _navigation->stats().targetSlides;
        _failedBefore = _navigation->stats().failedPaths;
        _lastPositions.assign(chasers.size(), glm::vec3(0.0f));
        _travel.assign(chasers.size(), 0.0);
        // Without the real start positions the first sample would count the way from the origin as
        // travel, 11 m for a chaser on the spawn ring.
        for (std::size_t k = 0; k < chasers.size(); ++k)
            if (engine::NavAgent* chaser = chasers[k].Get()) _lastPositions[k] = chaser->transform().Position();
        // The default of 0 would stay the lowest value for a ball whose centre never sinks below
        // the floor top, so the minimum starts at infinity.
        _watch.ballLowest = std::numeric_limits<float>::infinity();
    }
    Observe(_lastPositions, _travel, _watch);

    engine::Body* body = ball.Get();
    const glm::vec3 ballPosition = body ? body->transform().Position() : glm::vec3(0.0f);
    // Frame 0 counts, so a run of 3000 frames pushes the ball 60 times. A target is drawn only
    // when a push happens, which keeps the random stream in step with the pushes.
    if (body && _frame % BenchArenaLayout::kImpulseEveryFrames == 0) {
        const BallTarget target = BenchArenaLayout::NextBallTarget(_random);
        body->AddForce(BenchArenaLayout::BallImpulse(ballPosition, target), engine::ForceMode::Impulse);
    }
    // On frames that are multiples of 50 this follows the push, yet the destination is still where
    // the ball was at the start of the update. Refused destinations are counted here and join the
    // empty paths in Result.
    if (body && _frame % BenchArenaLayout::kRepathEveryFrames == 0)
        for (const auto& ref : chasers)
            if (engine::NavAgent* chaser = ref.Get())
                if (!chaser->SetDestination(ballPosition)) ++_rejected;
    ++_frame;
}

void BenchArenaDriver::Observe(std::vector<glm::vec3>& chaserPositions, std::vector<double>& travel,
                               BenchArenaResult& watch) const {
    for (std::size_t k = 0; k < chaserPositions.size(); ++k) {
        const engine::NavAgent* chaser = chasers[k].Get();
        // A chaser that is gone keeps its index and the travel it had, so the others stay matched
        // to their entries.
        if (!chaser) continue;
        const glm::vec3 now = chaser->transform().Position();
        // Sums the length of the path walked, not the distance from the start. A move of 3 m on x
        // and 4 m on z adds 5 m, whatever the height did.
        travel[k] += std::hypot(double(now.x - chaserPositions[k].x), double(now.z - chaserPositions[k].z));
        chaserPositions[k] = now;
    }
    if (const engine::Body* body = ball.Get()) {
        const glm::vec3 p = body->transform().Position();
        watch.ballFarthest = std::max({watch.ballFarthest, std::abs(p.x), std::abs(p.z)});
        watch.ballLowest = std::min(watch.ballLowest, p.y);
    }
}

BenchArenaResult BenchArenaDriver::Result() const {
    BenchArenaResult result = _watch;
    auto positions = _lastPositions;
    auto travel = _travel;
    if (_frame > 0) Observe(positions, travel, result);
    result.frames = _frame;
    if (_navigation) {
        const engine::NavStats& stats = _navigation->stats();
        result.pathQueries = stats.pathRequests + stats.targetSlides - _queriesBefore;
        result.emptyPaths = stats.failedPaths - _failedBefore + _rejected;
    }
    const engine::Body* body = ball.Get();
    result.ball = body ? body->transform().Position() : glm::vec3(0.0f);
    double distance = 0.0, walked = 0.0;
    double least = std::numeric_limits<double>::infinity();
    int counted = 0;
    for (std::size_t k = 0; k < travel.size(); ++k) {
        // Chasers that no longer exist count in neither the means nor the minimum.
        const engine::NavAgent* chaser = chasers[k].Get();
        if (!chaser) continue;
        distance += glm::length(chaser->transform().Position() - result.ball);
        walked += travel[k];
        least = std::min(least, travel[k]);
        ++counted;
    }
    // With no chaser left the three figures stay 0, which avoids a division by zero and an
    // infinite minimum.
    if (counted > 0) {
        result.chaserMeanDistance = float(distance / counted);
        result.chaserMeanTravel = float(walked / counted);
        result.chaserMinTravel = float(least);
    }
    // Before the first update nothing has been sampled, so the ball's present height stands in for
    // the lowest.
    if (_frame == 0) result.ballLowest = result.ball.y;
    return result;
}

}  // namespace scenes
