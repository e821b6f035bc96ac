/*
 * Ties one component to its agent in the Detour crowd. SetDestination snaps a goal and raises
 * _requestPending; PrepareStep takes in outside moves, changed settings and stops, then hands the
 * goal to the crowd; FinishStep copies the crowd's position and a turned facing to the transform
 * and halts the agent at its goal. A negative _crowdIndex means the agent is in no crowd, so it is
 * tested before the crowd is asked about the agent. _seenWrites and _syncedPosition together tell
 * a move made by other code from the agent's own.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/core/Log.h"
#include "engine/core/StateHasher.h"
#include "engine/navigation/NavCrowdParams.h"
#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {

// _destinationRef goes to the crowd through a cast to dtPolyRef, whose width depends on how Detour
// was built.
static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

namespace {

// How far a destination or an object may lie from the mesh and still snap onto it.
constexpr glm::vec3 kSnapHalfExtents{3.0f, 4.0f, 3.0f};
// A destination that moved less than this (metres) slides along the current path
// instead of starting a new search: callers may renew a moving target every frame.
constexpr float kSlideDistance = 1.0f;
// The crowd stops steering within a centimetre of the goal; count that as there.
constexpr float kArriveSlack = 0.02f;
constexpr float kMinTurnSpeed = 0.05f;  // metres per second below which facing holds

float DistanceXZ(const float* a, const glm::vec3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }

// The states between a move request and its result: pathPending reports them, and ApplyDestination
// waits for them to end.
bool Searching(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// --- Component moments ---------------------------------------------------------------

void NavAgent::OnEnable() {
    _world = NavigationWorld::Current();
    _seenWrites = transform().writeCount();
    _offMeshLogged = false;
    _world->AddAgent(*this);
}

void NavAgent::OnDisable() {
    // LeaveCrowd raises _requestPending again while a destination is set, so the flags fall before
    // the world is told. A destination does not survive disabling.
    _hasDestination = _requestPending = _halted = _arrived = false;
    if (_world) _world->RemoveAgent(*this);
    _world = nullptr;
}

void NavAgent::HashState(StateHasher& hasher) const {
    hasher.Add(velocity());
    hasher.Add(_destination);
    hasher.Add(static_cast<std::int64_t>(_hasDestination));
}

// --- Public operations ---------------------------------------------------------------

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (!_world) {
        Log::Warning(LogTag::Navigation, "'{}' SetDestination: the agent is not active and enabled",
                     sceneObject().Path());
        return false;
    }
    if (!_world->EnsureBuilt()) {
        // No mesh yet: keep the point and snap it once the agent joins a crowd.
        _destination = target;
        // True is provisional here: ApplyDestination drops the destination if the later snap
        // misses.
        _destinationSnapped = false;
        _hasDestination = _requestPending = true;
        return true;
    }
    glm::vec3 onMesh;
    const std::uint64_t ref = _world->SnapDestination(target, kSnapHalfExtents, onMesh);
    // A miss changes nothing, so an earlier destination stays in force.
    if (!ref) {
        _world->ReportDestinationMiss(*this, target);
        return false;
    }
    // Compared after snapping, so two targets that snap to the same point count as one and cost no
    // new request. FinishStep clears _hasDestination when a path fails, so asking for that goal
    // again does search again.
    if (_hasDestination && _destinationSnapped && onMesh == _destination) return true;
    _destination = onMesh;
    _destinationRef = ref;
    _destinationSnapped = true;
    _hasDestination = _requestPending = true;
    return true;
}

void NavAgent::ResetPath() {
    _hasDestination = _requestPending = _arrived = false;
    // The flags are already cleared, so an agent waiting outside the crowd forgets its destination
    // too.
    if (_crowdIndex < 0) return;
    _world->_crowd->resetMoveTarget(_crowdIndex);
    // The reset also dropped the zero velocity that Halt asked for. If isStopped is set,
    // PrepareStep halts the agent again.
    _halted = false;
}

bool NavAgent::Warp(const glm::vec3& position) {
    if (!_world) {
        Log::Warning(LogTag::Navigation, "'{}' Warp: the agent is not active and enabled", sceneObject().Path());
        return false;
    }
    if (!_world->EnsureBuilt() || !_world->_crowd) {
        // It joins where its object stands once a mesh exists.
        transform().SetPosition(position);
        _seenWrites = transform().writeCount();
        return true;
    }
    glm::vec3 onMesh;
    // The object stands baseOffset above its mesh point: with an offset of 0.5, a warp to y = 2
    // looks for the mesh round y = 1.5.
    if (!_world->Snap(position - glm::vec3(0, baseOffset, 0), kSnapHalfExtents, onMesh)) {
        Log::Warning(LogTag::Navigation, "'{}' Warp: ({:.2f}, {:.2f}, {:.2f}) is off the navmesh; the agent stays",
                     sceneObject().Path(), position.x, position.y, position.z);
        return false;
    }
    if (_crowdIndex < 0) {
        // Waiting off the mesh: stand on the point and join there.
        transform().SetPosition(onMesh + glm::vec3(0, baseOffset, 0));
        // JoinCrowd snaps from the transform, so the object had to be moved first. It can still
        // fail when the crowd has no free slot.
        JoinCrowd();
        return isOnNavMesh();
    }
    return PlaceAt(onMesh);
}

bool NavAgent::Raycast(const glm::vec3& to, NavMeshHit& hit) const {
    // The corridor's first polygon already says where the agent stands, so the ray needs no search
    // for its start. After a move by others that polygon is out of date, and the ray starts from
    // the transform instead.
    if (_world && _world->EnsureBuilt() && _crowdIndex >= 0 && !MovedByOthers()) {
        const dtCrowdAgent& ag = *_world->_crowd->getAgent(_crowdIndex);
        if (ag.state == DT_CROWDAGENT_STATE_WALKING && ag.corridor.getFirstPoly())
            return _world->RaycastFrom(ag.corridor.getFirstPoly(), {ag.npos[0], ag.npos[1], ag.npos[2]}, to, hit);
    }
    return NavMesh::Raycast(transform().Position(), to, hit);
}

bool NavAgent::pathPending() const {
    if (!_hasDestination) return false;
    // Also keeps a negative index away from getAgent below.
    if (_requestPending || _crowdIndex < 0) return true;
    return Searching(*_world->_crowd->getAgent(_crowdIndex));
}

NavPathStatus NavAgent::pathStatus() const {
    if (!_hasDestination || _crowdIndex < 0) return NavPathStatus::Invalid;
    const dtCrowdAgent& ag = *_world->_crowd->getAgent(_crowdIndex);
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return NavPathStatus::Invalid;
    // Detour answers an unreachable goal with a path to the closest polygon it found, so a
    // corridor that ends elsewhere than targetRef is partial. A search still running falls through
    // to Complete; pathPending tells whether the status is final.
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getLastPoly() != ag.targetRef)
        return NavPathStatus::Partial;
    return NavPathStatus::Complete;
}

float NavAgent::remainingDistance() const {
    if (!_hasDestination) return 0.0f;
    // Infinity keeps a test such as "remaining <= 1" false until the path is known. pathPending is
    // also true outside a crowd, so the index below is valid.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent& ag = *_world->_crowd->getAgent(_crowdIndex);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) return DistanceXZ(ag.npos, _destination);
    // Along the corners the crowd steers by; past the last one, straight to the goal.
    const auto corner = [&ag](int i) { return &ag.cornerVerts[static_cast<std::size_t>(i) * 3]; };
    // Measured in the XZ plane, so climbs add nothing. A first corner 3 m away, a second 4 m on
    // and a goal 5 m past it give 12.
    float total = std::hypot(ag.cornerVerts[0] - ag.npos[0], ag.cornerVerts[2] - ag.npos[2]);
    for (int i = 1; i < ag.ncorners; ++i) total += dtVdist2D(corner(i - 1), corner(i));
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        total += DistanceXZ(corner(ag.ncorners - 1), _destination);
    return total;
}

glm::vec3 NavAgent::velocity() const {
    if (_crowdIndex < 0) return glm::vec3(0.0f);
    const dtCrowdAgent& ag = *_world->_crowd->getAgent(_crowdIndex);
    return {ag.vel[0], ag.vel[1], ag.vel[2]};
}

// --- Crowd membership ------------------------------------------------------------------

glm::vec3 NavAgent::MeshPointOfObject() const { return transform().Position() - glm::vec3(0, baseOffset, 0); }

bool NavAgent::MovedByOthers() const {
    // The counter settles the common case cheaply. The comparison after it lets through writes
    // that left the object in place, such as a rotation, and differences up to 0.1 mm on each
    // axis.
    if (transform().writeCount() == _seenWrites) return false;
    return glm::any(glm::greaterThan(glm::abs(transform().Position() - _syncedPosition), glm::vec3(1e-4f)));
}

void NavAgent::JoinCrowd() {
    if (_crowdIndex >= 0 || !_world || !_world->_crowd) return;
    // Noted before the snap, so after a failure PrepareStep tries again only once the transform
    // has been written anew.
    _seenWrites = transform().writeCount();
    glm::vec3 onMesh;
    if (!_world->Snap(MeshPointOfObject(), kSnapHalfExtents, onMesh)) {
        // One warning for each stay off the mesh: joining or enabling clears the flag.
        if (!_offMeshLogged) {
            const glm::vec3 p = transform().Position();
            Log::Warning(LogTag::Navigation,
                         "'{}' stands off the navmesh at ({:.2f}, {:.2f}, {:.2f}); it waits until moved",
                         sceneObject().Path(), p.x, p.y, p.z);
        }
        _offMeshLogged = true;
        return;
    }
    const dtCrowdAgentParams params = CrowdAgentParams(*this);
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    _crowdIndex = _world->_crowd->addAgent(p, &params);
    if (_crowdIndex < 0) {
        Log::Error(LogTag::Navigation, "'{}' could not join the crowd", sceneObject().Path());
        return;
    }
    // addAgent has just been given these settings, so SyncParameters has nothing to send until one
    // changes.
    _applied = Wanted();
    _offMeshLogged = false;
    // Brings the transform and _syncedPosition in line with the snapped point and queues a kept
    // destination.
    PlaceAt(onMesh);
}

void NavAgent::LeaveCrowd() {
    if (_crowdIndex >= 0 && _world && _world->_crowd) _world->_crowd->removeAgent(_crowdIndex);
    // Cleared even when the crowd is gone, so an index never outlives the crowd it belongs to.
    _crowdIndex = -1;
    _halted = false;
    // Rejoining (a new mesh, a bigger crowd) hands the destination over again.
    if (_hasDestination) _requestPending = true;
}

bool NavAgent::PlaceAt(const glm::vec3& meshPoint) {
    if (_crowdIndex < 0) return false;
    dtNavMeshQuery& query = *_world->_query;
    dtCrowdAgent& ag = *_world->_crowd->getEditableAgent(_crowdIndex);
    dtPolyRef ref = 0;
    const float p[3] = {meshPoint.x, meshPoint.y, meshPoint.z};
    float nearest[3];
    // Callers pass a point that was already snapped, so a small box finds its polygon again.
    const float extents[3] = {0.1f, 0.5f, 0.1f};
    // Nothing has been changed yet, so a miss leaves the agent as it was.
    if (dtStatusFailed(query.findNearestPoly(p, extents, _world->_filter.get(), &ref, nearest)) || !ref) return false;
    // Teleport in place: a fresh corridor at the new point, no motion carried over.
    _world->_crowd->resetMoveTarget(_crowdIndex);
    ag.corridor.reset(ref, nearest);
    // Walls, neighbours and corners found at the old place do not apply here. NeedsAvoidance reads
    // a reset boundary as not looked round yet.
    ag.boundary.reset();
    ag.topologyOptTime = 0.0f;
    ag.targetReplanTime = 0.0f;
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, nearest);
    ag.desiredSpeed = 0.0f;
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    // Placing ends a halt or an arrival, and the goal is requested again because the old path
    // began somewhere else.
    _halted = _arrived = false;
    if (_hasDestination) _requestPending = true;

    const glm::vec3 placed(nearest[0], nearest[1] + baseOffset, nearest[2]);
    if (placed != transform().Position()) transform().SyncWorldPose(placed, transform().Rotation());
    _syncedPosition = placed;
    // Read after the write above, so the agent's own placement does not pass for an outside move.
    _seenWrites = transform().writeCount();
    return true;
}

// --- The frame ---------------------------------------------------------------------------

NavAgent::Applied NavAgent::Wanted() const {
    return {speed,     acceleration,    radius,     height,           collisionQueryRange,
            avoidance, anticipateTurns, separation, optimizeTopology, optimizeVisibility};
}

void NavAgent::SyncParameters(bool force) {
    const Applied now = Wanted();
    if (!force && now == _applied) return;
    const dtCrowdAgentParams params = CrowdAgentParams(*this);
    _world->_crowd->updateAgentParameters(_crowdIndex, &params);
    _applied = now;
}

void NavAgent::Halt() {
    static constexpr float kZero[3] = {0, 0, 0};
    // The velocity request replaces the move target, so walking on later needs a new request for
    // the destination.
    _world->_crowd->requestMoveVelocity(_crowdIndex, kZero);
    dtCrowdAgent& ag = *_world->_crowd->getEditableAgent(_crowdIndex);
    // Without this the agent would brake at its acceleration limit instead of stopping at once.
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    _halted = true;
}

void NavAgent::PrepareStep() {
    const std::uint32_t writes = transform().writeCount();
    if (_crowdIndex < 0) {
        // Off the mesh: a move of the object by someone is a new chance to join.
        if (writes != _seenWrites) JoinCrowd();
        if (_crowdIndex < 0) return;
    } else if (writes != _seenWrites) {
        // Has to be asked before _seenWrites is updated, since it compares against the old count.
        const bool moved = MovedByOthers();
        _seenWrites = writes;
        if (moved) {
            glm::vec3 onMesh;
            if (!_world->Snap(MeshPointOfObject(), kSnapHalfExtents, onMesh)) {
                // The index must be negative for JoinCrowd to run. The destination stays pending
                // until the agent can join again.
                LeaveCrowd();
                JoinCrowd();  // logs where it stands
                return;
            }
            PlaceAt(onMesh);
        }
    }
    SyncParameters(false);
    // A destination set while stopped keeps _requestPending raised, so it is requested on
    // resuming.
    if (isStopped) {
        if (!_halted) Halt();
        return;
    }
    // Lifts only a halt made by isStopped; one made on arrival holds. Halt replaced the crowd's
    // target, so the destination is requested again or, without one, the zero velocity is dropped.
    if (_halted && !_arrived) {
        _halted = false;
        if (_hasDestination) _requestPending = true;
        else
            _world->_crowd->resetMoveTarget(_crowdIndex);
    }
    if (_requestPending) ApplyDestination();
}

void NavAgent::ApplyDestination() {
    NavigationWorld& world = *_world;
    if (!_destinationSnapped) {
        glm::vec3 onMesh;
        _destinationRef = world.SnapDestination(_destination, kSnapHalfExtents, onMesh);
        if (!_destinationRef) {
            Log::Warning(LogTag::Navigation,
                         "'{}' destination ({:.2f}, {:.2f}, {:.2f}) is off the navmesh; path cleared",
                         sceneObject().Path(), _destination.x, _destination.y, _destination.z);
            _hasDestination = _requestPending = false;
            return;
        }
        _destination = onMesh;
        _destinationSnapped = true;
    }
    dtCrowd& crowd = *world._crowd;
    dtCrowdAgent& ag = *crowd.getEditableAgent(_crowdIndex);
    // Halted at the goal and the goal is still within reach: nothing to walk.
    if (_arrived && DistanceXZ(ag.npos, _destination) <= stoppingDistance + kArriveSlack) {
        // _arrived and _halted stay set, so the agent stands on: with a stoppingDistance of 0.5, a
        // goal up to 0.52 m away does not wake it.
        _requestPending = false;
        return;
    }
    // One search at a time: a newer destination waits until the running one ends.
    if (Searching(ag)) return;
    _requestPending = false;
    _arrived = _halted = false;
    const float target[3] = {_destination.x, _destination.y, _destination.z};
    // Sliding needs a corridor that really ends at the old goal, so a partial path searches anew.
    // A goal that moved 0.8 m may slide; one that moved 1.5 m is searched for.
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getLastPoly() == ag.targetRef &&
        DistanceXZ(ag.targetPos, _destination) <= kSlideDistance) {
        ag.corridor.moveTargetPosition(target, world._query.get(), world._filter.get());
        const float* reached = ag.corridor.getTarget();
        // The slide stops at walls, so its end may fall short of the goal. The height test refuses
        // an end on another floor; either miss goes on to a full search.
        if (DistanceXZ(reached, _destination) <= 0.01f && std::abs(reached[1] - _destination.y) <= height) {
            dtVcopy(ag.targetPos, reached);
            // Keeps targetRef equal to the corridor's last polygon, which pathStatus, the arrival
            // test and the next slide rely on.
            ag.targetRef = ag.corridor.getLastPoly();
            ++world._stats.targetSlides;
            return;
        }
    }
    crowd.requestMoveTarget(_crowdIndex, static_cast<dtPolyRef>(_destinationRef), target);
    ++world._stats.pathRequests;
}

void NavAgent::FinishStep(float deltaTime) {
    if (_crowdIndex < 0) return;
    const dtCrowdAgent& ag = *_world->_crowd->getAgent(_crowdIndex);
    // A newer destination still waiting is not dropped for the failure of the one before it.
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED && _hasDestination && !_requestPending) {
        ++_world->_stats.failedPaths;
        Log::Warning(LogTag::Navigation, "'{}' found no path to ({:.2f}, {:.2f}, {:.2f})", sceneObject().Path(),
                     _destination.x, _destination.y, _destination.z);
        _hasDestination = false;
        _world->_crowd->resetMoveTarget(_crowdIndex);
    }

    const glm::vec3 position(ag.npos[0], ag.npos[1] + baseOffset, ag.npos[2]);
    glm::quat rotation = transform().Rotation();
    bool turned = false;
    const float vx = ag.vel[0], vz = ag.vel[2];
    if (updateRotation && !isStopped && vx * vx + vz * vz > kMinTurnSpeed * kMinTurnSpeed) {
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        // A forward axis pointing nearly straight up or down has no heading to turn from.
        if (forward.x * forward.x + forward.z * forward.z > 1e-6f) {
            float delta = std::atan2(vx, vz) - std::atan2(forward.x, forward.z);
            // Takes the shorter way round: from 170 to -170 degrees the difference is -340, which
            // becomes 20.
            delta = std::remainder(delta, 2.0f * glm::pi<float>());
            // At 120 degrees per second, a step of 0.02 s turns at most 2.4 degrees.
            const float maxTurn = glm::radians(angularSpeed) * deltaTime;
            delta = glm::clamp(delta, -maxTurn, maxTurn);
            if (delta != 0.0f) {
                // Multiplied from the left, the turn is about the world's vertical axis and keeps
                // any tilt the object has.
                rotation = glm::angleAxis(delta, glm::vec3(0, 1, 0)) * rotation;
                turned = true;
            }
        }
    }
    // An agent that stands still causes no transform write.
    if (turned || position != _syncedPosition) {
        transform().SyncWorldPose(position, rotation);
        _syncedPosition = position;
    }

    // The crowd never says "arrived": halt once the goal is within the stopping distance.
    if (_hasDestination && !_halted && !_requestPending && ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag.corridor.getLastPoly() == ag.targetRef && remainingDistance() <= stoppingDistance + kArriveSlack) {
        // _arrived keeps PrepareStep from lifting this halt. It ends with a destination out of
        // reach, a reset path or a new placement.
        Halt();
        _arrived = true;
    }
}

}  // namespace engine
