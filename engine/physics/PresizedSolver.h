#pragma once
// PresizedSolver: Bullet's sequential-impulse solver with its per-step arrays reserved
// for the world's body count. Bullet grows them whenever a step meets more contacts than
// any before, which is a heap call in the middle of a frame, long after the level loaded.
//
//   solver.ReserveFor(bodyCount);   // before each step: free unless the count grew
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstddef>

namespace engine {

class PresizedSolver final : public btSequentialImpulseConstraintSolver {
public:
    /// Contact points a body is expected to carry at most in one step: two manifolds of
    /// four points (the floor and one neighbour or wall). Busier steps still grow the arrays.
    static constexpr int kContactsPerBody = 8;

    /// Reserves for `bodies` moving bodies; grows by doubling, never shrinks.
    void ReserveFor(std::size_t bodies);

private:
    std::size_t _reservedBodies = 0;
};

}  // namespace engine
