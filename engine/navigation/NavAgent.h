#pragma once
// NavAgent: walks its object across the navmesh toward a destination, steering round
// other agents (one DetourCrowd agent per enabled NavAgent).
//
//   auto& agent = wolf.AddComponent<NavAgent>();
//   agent.speed = 5.0f;
//   agent.SetDestination(sheep.transform().Position());   // every frame is fine
//   agent.isStopped = true;                               // halts, keeps the path
//
// The agent places its object each frame (navigation phase) with SyncWorldPose, turning
// it toward its motion at `angularSpeed`. Anyone else moving the object (a pooled enemy
// placed at a spawn marker) warps the agent there. A disabled agent leaves the crowd
// and forgets its path; enabled again, it joins where its object stands.
#include "engine/core/Component.h"
#include "engine/navigation/NavCrowdDefaults.h"
#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace engine {

class NavigationWorld;

enum class NavPathStatus { Complete, Partial, Invalid };

class NavAgent : public ComponentOf<NavAgent> {
public:
    float speed = 3.5f;                                    ///< metres per second
    float acceleration = NavCrowdDefaults::kAcceleration;  ///< metres per second squared
    float angularSpeed = 120.0f;                           ///< degrees per second
    float stoppingDistance = 0.0f;                         ///< metres short of the destination where it halts
    float radius = 0.4f;                                   ///< metres, for steering round other agents
    float height = 1.0f;                                   ///< metres
    float baseOffset = 0.0f;                               ///< metres from the mesh up to the object's pivot
    bool isStopped = false;                                ///< halts at once while true; the path is kept
    bool updateRotation = true;                            ///< turn the object toward its motion
    NavAvoidance avoidance = NavCrowdDefaults::kAvoidance;
    /// Agent radii around it searched for neighbours and walls to steer round.
    float collisionQueryRange = NavCrowdDefaults::kCollisionQueryRadii;
    bool anticipateTurns = NavCrowdDefaults::kAnticipateTurns;    ///< starts turning before a path corner
    bool separation = NavCrowdDefaults::kSeparation;              ///< keeps apart from neighbouring agents
    bool optimizeTopology = NavCrowdDefaults::kOptimizeTopology;  ///< now and then looks for a shorter corridor
    /// Straightens the path by looking ahead along it each frame; costs a raycast per
    /// agent and frame, and did not change the chase in the arena.
    bool optimizeVisibility = NavCrowdDefaults::kOptimizeVisibility;

    /// Snaps `target` onto the mesh and heads there. False when no mesh point is near (the
    /// world counts each and logs only its first); the previous destination then stays.
    bool SetDestination(const glm::vec3& target);
    /// Forgets the destination; the agent slows to a halt.
    void ResetPath();
    /// Moves the agent (and its object) to the mesh point nearest `position`; the
    /// destination, if any, is kept. False (with a log line) when no mesh point is near.
    bool Warp(const glm::vec3& position);

    /// NavMesh::Raycast over every area from where the agent stands toward `to`. It starts
    /// from the crowd's own polygon and point of the agent, which saves the search of the
    /// mesh for them; an agent off the mesh or moved by someone since the crowd placed it
    /// searches from its object's position, as NavMesh::Raycast does.
    bool Raycast(const glm::vec3& to, NavMeshHit& hit) const;

    bool hasPath() const { return _hasDestination; }
    /// True while a path search for the latest destination is under way.
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    /// Metres along the path to the destination; infinity while unknown, 0 with no path.
    float remainingDistance() const;
    /// The snapped destination.
    const glm::vec3& destination() const { return _destination; }
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHasher& hasher) const override;

private:
    friend class NavigationWorld;

    struct Applied {
        float speed = -1, acceleration = -1, radius = -1, height = -1, collisionQueryRange = -1;
        NavAvoidance avoidance = NavAvoidance::None;
        bool anticipateTurns = false, separation = false, optimizeTopology = false, optimizeVisibility = false;
        bool operator==(const Applied&) const = default;
    };

    // Called by the world: joining and leaving its crowd, and the two halves of a frame.
    void JoinCrowd();
    void LeaveCrowd();
    void PrepareStep();
    void FinishStep(float deltaTime);

    bool PlaceAt(const glm::vec3& meshPoint);
    void ApplyDestination();
    void Halt();
    void SyncParameters(bool force);
    Applied Wanted() const;
    glm::vec3 MeshPointOfObject() const;
    /// Someone other than the crowd put the object elsewhere since it was last placed (a
    /// turn alone is no move).
    bool MovedByOthers() const;

    NavigationWorld* _world = nullptr;
    int _crowdIndex = -1;
    std::uint32_t _seenWrites = 0;
    glm::vec3 _syncedPosition{0.0f};
    glm::vec3 _destination{0.0f};
    std::uint64_t _destinationRef = 0;
    bool _hasDestination = false;
    bool _destinationSnapped = false;  // false while set before the mesh existed
    bool _requestPending = false;      // destination not yet handed to the crowd
    bool _halted = false;              // stopped or arrived: crowd holds it still
    bool _arrived = false;
    bool _offMeshLogged = false;
    Applied _applied;
};

}  // namespace engine
