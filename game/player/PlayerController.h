#pragma once
// PlayerController: the sheep. Pressing the stick slows game time to 0.2 for aiming,
// dragging turns the sheep (stick up faces world +z, right faces +x) and shows the
// arrow, releasing dashes it with a force that grows with the drag. Only a dash hurts:
// the "Horns" collider is on from the step after the launch until the step after the
// sheep slows down, and off at once when it dies or wins. Hard wall hits stun; spike
// walls, bites and projectiles cost lives; hearts give them back.
//
//   player->onDie.Subscribe(this, &GameController::PlayerOnDie);
//   player->Initialize(playerSpawnPoint);   // shows it, full lives, onLivesChanged raised
//   if (!player->IsAlive()) ...
//
// Author it active: its creation hides it until Initialize.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Animator;
class Body;
class Collider;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class AimArrow;
class Joystick;
struct PlayerData;
enum class JoystickPhase : std::int32_t;

class PlayerController : public engine::ComponentOf<PlayerController> {
public:
    // Authored.
    std::shared_ptr<const PlayerData> playerData;
    engine::Ref<engine::ParticleSystem> stunParticles;  ///< plays while stunned
    engine::Ref<engine::Body> rigidbody;                ///< found on creation (self or below)
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Renderer> renderer;               ///< its last material blinks red on damage
    glm::vec4 defaultColor{1.0f};                         ///< colour restored after a blink
    engine::Ref<engine::ParticleSystem> impactPartilces;  ///< plays on a dash hit (enemy or hard wall)
    engine::Ref<engine::Collider> hornsCollider;          ///< on only while the horns can damage
    /// The stick; when not set (a template cannot name scene objects), the first
    /// Joystick of the loaded scenes.
    engine::Ref<Joystick> joystick;
    engine::Ref<engine::Transform> directionArrow;  ///< shown while the stick is deflected

    /// Raised when the death animation has finished.
    engine::Event<> onDie;
    /// Raised with the new value whenever the lives are set.
    engine::Event<std::int32_t> onLivesChanged;
    /// Raised at the launch of each dash (the physics step that pushes the sheep).
    engine::Event<> onDash;

    /// Resets the sheep for a new level (shown, idle, full lives) and places it.
    void Initialize(const glm::vec3& position);
    /// `damager` (may be null) pushes the sheep along its own facing; lives go down by `damage`.
    void TakeDamage(engine::Transform* damager, std::int32_t damage);
    /// Stops the sheep and plays the victory; it ignores everything afterwards. A dead
    /// sheep (lives <= 0) never wins: nothing happens.
    void Win();
    /// Raises onDie (the end of the death animation calls it).
    void Die();

    bool Active() const;
    void SetActive(bool active);
    std::int32_t Lives() const { return _lives; }
    /// Every change of the lives goes through here: stores, then raises onLivesChanged.
    void SetLives(std::int32_t lives);
    bool IsAlive() const { return _lives > 0; }
    bool CanMove() const { return _lives > 0 && !_isWin; }

    /// The stick's phases (subscribed on creation).
    void JoystickOnStateChanged(JoystickPhase state);

    /// Metres a dash of `deflection` (0..1 of the stick) carries the sheep on open floor:
    /// the speed the one-step push gives, lost to the body's drag step by step.
    float DashReach(float deflection) const;

    /// The dash force waiting for the next physics step (tests and tools).
    const glm::vec3& PendingAttack() const { return _attackVector; }
    bool CanDamage() const { return _canDamage; }
    bool IsStunned() const { return _isStunned; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    engine::Routine Blink();
    engine::Routine Stun();
    /// No arrow, no pending dash, horns off: aiming and dashing end at once.
    void StopAttack();
    void SetArrowVisible(bool visible);
    /// Lets the stick read presses (a match under way) or not (won or lost), ending a drag.
    void SetStickLive(bool live);
    void Trigger(std::string_view name);
    void SetAnimatorBool(std::string_view name, bool value);
    static void Play(const engine::Ref<engine::ParticleSystem>& effect);

    std::int32_t _lives = 0;
    bool _canDamage = false;
    glm::vec3 _attackVector{0.0f};
    bool _isStunned = false;
    bool _isWin = false;
    engine::RoutineHandle _blink;
    engine::Ref<Joystick> _subscribed;  ///< the stick we listen to, for unsubscribing
    engine::Ref<AimArrow> _arrow;       ///< on directionArrow, when it draws the reach
};

}  // namespace game
