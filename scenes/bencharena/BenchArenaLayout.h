#pragma once
// BenchArenaLayout: the fixed content of the benchmark scene (SI units, +y up), shared
// by the scene built on our runtime and by the bare-library benchmark, so both run
// exactly the same world.
//
//   for (const ArenaBox& box : BenchArenaLayout::Obstacles()) ...;
//   const glm::vec3 start = BenchArenaLayout::ChaserStart(k);
//   BenchRandom random = BenchArenaLayout::BallTargetStream();   // next draw: frame 0's tx
#include "scenes/bencharena/BenchRandom.h"

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace scenes {

/// An axis-aligned static box: centre and half extents, metres.
struct ArenaBox {
    glm::vec3 centre;
    glm::vec3 half;
};

struct BallTarget {
    float x, z;
};

class BenchArenaLayout {
public:
    static constexpr int kObstacleCount = 26;
    static constexpr int kChaserCount = 8;

    static constexpr float kBallMass = 2.0f;     ///< kilograms
    static constexpr float kBallRadius = 0.5f;   ///< metres
    static constexpr float kBallDamping = 0.1f;  ///< Bullet damping, linear and angular
    static constexpr float kBallFriction = 1.0f;
    static constexpr float kBallImpulse = 16.0f;  ///< newton seconds (8 m/s on 2 kg)
    static constexpr int kImpulseEveryFrames = 50;
    static constexpr float kTargetRange = 14.0f;  ///< targets drawn in [-14, 14] on x and z
    static constexpr float kGravity = 9.8f;       ///< metres per second squared, down

    static constexpr float kChaserRadius = 0.4f;   ///< metres
    static constexpr float kChaserHeight = 1.0f;   ///< metres tip to tip
    static constexpr float kChaserCentreY = 0.5f;  ///< metres above the floor top
    static constexpr float kChaserSpeed = 3.5f;    ///< metres per second
    static constexpr float kChaserRing = 11.0f;    ///< metres from the centre at the start
    static constexpr int kRepathEveryFrames = 10;
    /// Chaser radii searched for neighbours and walls to steer round. At NavAgent's 6 the
    /// median chaser_mean_dist over 3000 nudged starts came out 1.13x that of the scene's
    /// first build (12 radii, visibility optimisation on); at 7 it came out 0.98x.
    static constexpr float kChaserQueryRadii = 7.0f;
    static constexpr float kAgentRadius = 0.4f;  ///< metres of navmesh clearance

    static constexpr float kStep = 0.02f;       ///< seconds per frame and physics step
    static constexpr int kRunFrames = 3000;     ///< the length of a run
    static constexpr float kWallInner = 15.0f;  ///< inner wall faces at x, z = +-15

    static const ArenaBox& Floor();
    static std::span<const ArenaBox> Walls();
    static std::span<const ArenaBox> Obstacles();
    /// Chaser k of `count`, spread evenly over the spawn ring.
    static glm::vec3 ChaserStart(int k, int count = kChaserCount);
    static glm::vec3 BallStart() { return {0.0f, kBallRadius, 0.0f}; }
    /// The stream positioned after the 152 draws that laid out the obstacles.
    static BenchRandom BallTargetStream();
    /// The next target (tx, then tz) from `random`.
    static BallTarget NextBallTarget(BenchRandom& random);
    /// The impulse toward `target` at the ball's height from `ball`; zero when on it.
    static glm::vec3 BallImpulse(const glm::vec3& ball, const BallTarget& target);
};

}  // namespace scenes
