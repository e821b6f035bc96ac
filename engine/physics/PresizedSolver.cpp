#include "engine/physics/PresizedSolver.h"

#include <algorithm>

namespace engine {

void PresizedSolver::ReserveFor(std::size_t bodies) {
    if (bodies <= _reservedBodies) return;
    _reservedBodies = std::max<std::size_t>({bodies, _reservedBodies * 2, 16});
    const int solverBodies = int(_reservedBodies) + 1;  // every static shares one fixed body
    const int contacts = int(_reservedBodies) * kContactsPerBody;
    const int frictions = contacts * 2;  // up to two directions a point
    m_tmpSolverBodyPool.reserve(solverBodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(frictions);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(frictions);
}

}  // namespace engine
