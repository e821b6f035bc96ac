#pragma once
// NavCrowdDefaults: the crowd settings a NavAgent starts with and the avoidance sampling
// behind each NavAvoidance level, in one place, so that a benchmark driving DetourCrowd
// directly sets up the very same crowd without going through NavAgent.
//
//   params.separationWeight = NavCrowdDefaults::kSeparationWeight;
//   const int slot = NavCrowdDefaults::Slot(NavAvoidance::Medium);
//   const auto avoidance = NavCrowdDefaults::WithSampling(*crowd.getObstacleAvoidanceParams(slot), NavAvoidance::Medium);
//   crowd.setObstacleAvoidanceParams(slot, &avoidance);

namespace engine {

/// How carefully an agent steers round others (more samples cost more per frame).
enum class NavAvoidance { None, Low, Medium, Good, High };

struct NavCrowdDefaults {
    static constexpr float kAcceleration = 8.0f;  ///< metres per second squared
    /// Agent radii around an agent searched for neighbours and walls to steer round; the
    /// levels' enemies use 6 (the benchmark arena's chasers set their own, see its layout).
    static constexpr float kCollisionQueryRadii = 6.0f;
    static constexpr float kPathOptimizationRadii = 30.0f;  ///< agent radii of corridor straightening
    static constexpr float kSeparationWeight = 2.0f;
    static constexpr NavAvoidance kAvoidance = NavAvoidance::Medium;
    static constexpr bool kAnticipateTurns = true;
    static constexpr bool kSeparation = true;
    static constexpr bool kOptimizeTopology = true;
    static constexpr bool kOptimizeVisibility = false;

    /// The crowd's neighbour grid is sized for this many times the largest agent radius:
    /// agents look several radii around them, so the true radius would make each look
    /// visit dozens of grid cells.
    static constexpr float kGridRadiusScale = 3.0f;

    /// Adaptive velocity sampling: divisions x rings x depth samples per agent and frame.
    struct AvoidanceSampling {
        unsigned char divisions, rings, depth;
    };
    static constexpr float kVelocityBias = 0.5f;
    /// The crowd's avoidance slot of a level other than None (Low..High: 0..3).
    static constexpr int Slot(NavAvoidance level) { return static_cast<int>(level) - 1; }
    static constexpr AvoidanceSampling Sampling(NavAvoidance level) {
        constexpr AvoidanceSampling kLevels[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        return kLevels[Slot(level)];
    }
    /// `params` (Detour's dtObstacleAvoidanceParams) with the sampling of `level`; a
    /// template so that this header needs no Detour.
    template <class AvoidanceParams>
    static AvoidanceParams WithSampling(AvoidanceParams params, NavAvoidance level) {
        const AvoidanceSampling sampling = Sampling(level);
        params.velBias = kVelocityBias;
        params.adaptiveDivs = sampling.divisions;
        params.adaptiveRings = sampling.rings;
        params.adaptiveDepth = sampling.depth;
        return params;
    }
};

}  // namespace engine
