/*
 * Runs an enemy through one pooled life. Initialize readies it, and Step then chases or attacks
 * the sheep on each update. A horn strike leads through TakeDamage to Die, which hands movement
 * from the navigation agent to physics and throws the body away from the sheep. Removal waits,
 * then Deactivate gives the object back to the pool. _isAlive and _isThrown choose what an update
 * does, and subclasses can replace Step and TakeDamage.
 */
#include "game/enemies/Enemy.h"

#include "base_module/pool/ObjectsPool.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Contact.h"
#include "game/data/EnemyData.h"
#include "game/player/PlayerController.h"
#include "game/scenery/HornStrike.h"

#include <glm/glm.hpp>

namespace game {

// Without an asset the enemy shares one set of defaults, such as speed 3 and reach 1.5, so callers
// need no null check.
const EnemyData& Enemy::Data() const {
    static const EnemyData kDefaults;
    return enemyData ? *enemyData : kDefaults;
}

void Enemy::OnCreate() {
    // References that are already set are kept; only empty ones are looked up.
    if (!rigidbody) rigidbody = GetComponent<engine::Body>();
    if (!navAgent) navAgent = GetComponent<engine::NavAgent>();
    if (!animator) animator = sceneObject().GetComponentInChildren<engine::Animator>(true);
    if (!enemyData)
        engine::Log::Error(engine::LogTag::Enemies, "'{}': field 'enemyData' is not set; the enemy uses default values",
                           sceneObject().Path());
}

void Enemy::Initialize(PlayerController* target) {
    const EnemyData& data = Data();
    engine::NavAgent* agent = navAgent.Get();
    if (agent) agent->speed = data.moveSpeed;
    if (engine::Animator* a = animator.Get()) a->SetFloat("attack_speed", data.attackSpeed);
    // Undoes what the previous death left behind: a body with collisions off and a disabled agent.
    // Kinematic again, the body leaves movement to the agent.
    if (engine::Body* body = rigidbody.Get()) {
        body->SetKinematic(true);
        body->SetDetectCollisions(true);
    }
    if (agent) {
        agent->SetEnabled(true);
        agent->isStopped = false;
        agent->ResetPath();
    }
    player = target;
    isAttack = false;
    _isAlive = true;
    _isThrown = false;
    if (engine::ParticleSystem* puff = spawnParticles.Get()) puff->Play();
}

void Enemy::OnUpdate() {
    if (_isAlive) Step();
    else if (_isThrown)
        StopAtTheGround();
}

void Enemy::Step() {
    PlayerController* sheep = player.Get();
    // A dead sheep: no more decisions; the agent walks on to its last destination.
    if (!sheep || sheep->Lives() < 1) return;
    engine::NavAgent* agent = navAgent.Get();
    const glm::vec3 target = sheep->transform().Position();
    if (CanAttack()) {
        transform().LookAt(target);
        // While isAttack is set the enemy keeps turning to a sheep in reach but triggers nothing
        // new, and it does not chase one that steps out of reach.
        if (!isAttack) {
            if (agent) agent->isStopped = true;
            if (_attacksHeld) return;  // it stands in reach, facing the sheep
            if (engine::Animator* a = animator.Get()) a->SetTrigger("attack");
            isAttack = true;
        }
    } else if (!isAttack && agent) {
        agent->isStopped = false;
        agent->SetDestination(target);
    }
}

bool Enemy::CanAttack() const {
    const PlayerController* sheep = player.Get();
    if (!sheep) return false;
    const glm::vec3 from = transform().Position();
    const glm::vec3 to = sheep->transform().Position();
    // A sheep at exactly attackRange is still in reach; with the default 1.5, one at 1.6 is not.
    if (glm::distance(from, to) > Data().attackRange) return false;
    engine::NavMeshHit hit;
    // Raycast reports true when something blocks the way, hence the negation. Without an agent the
    // same question goes to the whole navigation mesh.
    if (const engine::NavAgent* agent = navAgent.Get()) return !agent->Raycast(to, hit);
    return !engine::NavMesh::Raycast(from, to, hit, engine::NavMesh::AllAreas);
}

void Enemy::AttackPlayer() {
    // Reach is tested again at this moment, so a sheep that has moved away or behind an obstacle
    // takes no damage.
    if (CanAttack()) Attack();
}

void Enemy::Attack() {
    if (PlayerController* sheep = player.Get()) sheep->TakeDamage(&transform(), Data().damage);
}

void Enemy::OnContactBegin(const engine::Contact& contact) {
    // The alive test keeps a second contact from starting the death over.
    if (_isAlive && HornStrike::IsHornStrike(contact)) TakeDamage();
}

void Enemy::TakeDamage() { Die(); }

void Enemy::Die() {
    engine::Audio::Current()->PlayEffect("horn_hit");
    engine::Audio::Current()->PlayEffect("enemy_die");
    // Must run before Removal is started below, or it would stop that routine too and the enemy
    // would never return to the pool.
    StopAllRoutines();
    _removal = {};
    _isAlive = false;
    // The agent is switched off before the body turns dynamic, so the two do not both move the
    // enemy.
    if (engine::NavAgent* agent = navAgent.Get()) {
        agent->isStopped = true;
        agent->SetEnabled(false);
    }
    if (engine::Body* body = rigidbody.Get()) {
        // A kinematic body ignores forces, so this comes before the explosion. Clearing the
        // velocity makes the throw depend on the explosion alone.
        body->SetKinematic(false);
        body->SetDetectCollisions(false);
        body->SetVelocity(glm::vec3(0.0f));
        const PlayerController* sheep = player.Get();
        const glm::vec3 centre = sheep ? sheep->transform().Position() : transform().Position();
        body->AddExplosionForce(kDeathForce, centre, kDeathRadius, kDeathUpwards, engine::ForceMode::Force);
        _isThrown = true;
        // The height at the moment of death, which StopAtTheGround uses as the floor.
        _groundHeight = transform().Position().y;
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("die");
    _removal = StartRoutine(Removal());
}

void Enemy::StopAtTheGround() {
    engine::Body* body = rigidbody.Get();
    glm::vec3 at = transform().Position();
    // An equal height counts as not yet landed, so the throw is not cancelled before it lifts off.
    // With a ground height of 0, a body at 0.4 flies on and one at -0.05 is put back to 0.
    if (!body || at.y >= _groundHeight) return;
    // With collisions off no ground holds it up and nothing would stop a slide: it
    // lies where it came down until it goes back to the pool.
    _isThrown = false;
    body->SetVelocity(glm::vec3(0.0f));
    at.y = _groundHeight;
    transform().SetPosition(at);
    body->SetKinematic(true);
}

engine::Routine Enemy::Removal() {
    co_await engine::Seconds{kRemovalDelay};
    _removal = {};  // ending now: Deactivate must not stop the routine that calls it
    Deactivate();
}

void Enemy::Deactivate() {
    // Cancels a removal still waiting; otherwise it would fire later and return an object that the
    // pool may already have handed out again.
    StopRoutine(_removal);
    if (engine::Body* body = rigidbody.Get()) body->SetKinematic(true);
    if (base_module::ObjectsPool* pool = base_module::ObjectsPool::Current()) pool->ReturnToPool(&sceneObject());
    else
        engine::Log::Error(engine::LogTag::Enemies, "'{}': no ObjectsPool to return to", sceneObject().Path());
}

void Enemy::HashState(engine::StateHasher& hasher) const {
    hasher.Add(std::int64_t{_isAlive});
    hasher.Add(std::int64_t{isAttack});
}

}  // namespace game
