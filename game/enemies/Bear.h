#pragma once
// Bear: an enemy that takes two horn strikes. The first stuns it for stunDuration game
// seconds (agent stopped, "stun" played, stunParticles on); only a strike during the
// stun kills it. A stunned bear neither turns, nor chases, nor starts attacks.
//
//   {"type": "Bear", "enemyData": "data/enemies/Bear", "stunDuration": 3,
//    "stunParticles": "Bear/StunParticles", "animator": "Bear/Model"}
#include "engine/core/Object.h"
#include "game/enemies/Enemy.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Bear : public engine::ComponentOf<Bear, Enemy> {
public:
    void Initialize(PlayerController* player) override;
    bool IsStunned() const { return _isStunned; }

protected:
    void Step() override;
    void TakeDamage() override;

private:
    friend void RegisterEnemyTypes();
    engine::Routine Stun();

    float stunDuration = 3.0f;                          ///< authored: game seconds
    engine::Ref<engine::ParticleSystem> stunParticles;  ///< authored
    bool _isStunned = false;
};

}  // namespace game
