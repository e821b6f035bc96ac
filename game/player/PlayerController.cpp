#include "game/player/PlayerController.h"

#include "base_module/storage/VibroController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/data/PlayerData.h"
#include "game/player/MatchClock.h"
#include "game/player/AimArrow.h"
#include "game/projectiles/Projectile.h"
#include "game/tools/Joystick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kAimingTimeScale = 0.2f;
constexpr float kMinimumDeflection = 0.1f;  // below it: no turn, no arrow, no dash
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kStoppedSpeed = 0.3f;       // metres per second
constexpr float kStunImpulse = 10.0f;       // newton-seconds a wall hit must exceed
constexpr float kKnockBackImpulse = 10.0f;  // newton-seconds
constexpr std::int32_t kVibrationMs = 100;
constexpr std::int32_t kSpikeWallDamage = 1;
constexpr std::int32_t kHeartLives = 2;
constexpr float kBlinkSeconds = 0.2f;
constexpr glm::vec4 kBlinkColor{1.0f, 0.0f, 0.0f, 1.0f};

void Vibrate() { base_module::VibroController::Vibrate(kVibrationMs); }

}  // namespace

void PlayerController::OnCreate() {
    // The body may sit below us; at scene load the children are not active yet.
    if (!rigidbody) rigidbody = sceneObject().GetComponentInChildren<engine::Body>(true);
    if (engine::Body* body = rigidbody.Get()) body->SetDetectCollisions(true);
    if (!joystick) {
        joystick = engine::SceneManager::Current()->FindComponent<Joystick>(true);
        if (!joystick)
            engine::Log::Warning(engine::LogTag::Player,
                                 "'{}': no joystick set and none loaded; the sheep cannot be steered",
                                 sceneObject().Path());
    }
    if (Joystick* stick = joystick.Get()) {
        stick->onStateChanged.Subscribe(this, &PlayerController::JoystickOnStateChanged);
        _subscribed = stick;
    }
    if (!playerData)
        engine::Log::Error(engine::LogTag::Player,
                           "'{}': PlayerController field 'playerData' is not set; the sheep has no lives and no dash",
                           sceneObject().Path());
    if (engine::Transform* arrow = directionArrow.Get()) _arrow = arrow->sceneObject().GetComponent<AimArrow>();
    // The horns touch nothing until a dash is under way (the physics step keeps it so).
    if (engine::Collider* horns = hornsCollider.Get()) horns->SetEnabled(false);
    SetActive(false);
}

void PlayerController::OnDestroy() {
    if (Joystick* stick = _subscribed.Get())
        stick->onStateChanged.Unsubscribe(this, &PlayerController::JoystickOnStateChanged);
}

bool PlayerController::Active() const { return sceneObject().activeSelf(); }

void PlayerController::SetActive(bool active) { sceneObject().SetActive(active); }

void PlayerController::SetLives(std::int32_t lives) {
    _lives = lives;
    onLivesChanged.Raise(lives);
}

void PlayerController::Initialize(const glm::vec3& position) {
    SetActive(true);
    Trigger("idle");
    if (engine::Body* body = rigidbody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->MovePosition(position);
    }
    _isStunned = false;
    _isWin = false;
    StopAttack();
    SetStickLive(true);
    SetLives(playerData ? playerData->lives : 0);
}

void PlayerController::JoystickOnStateChanged(JoystickPhase state) {
    if (!CanMove()) return;
    switch (state) {
        case Joystick::State::Pressed:
            MatchClock::Current()->SetPace(kAimingTimeScale);  // even while stunned
            break;
        case Joystick::State::Drag: {
            if (_isStunned) break;
            const glm::vec2 move = joystick ? joystick->MoveVector() : glm::vec2(0.0f);
            if (glm::length(move) < kMinimumDeflection) {
                SetArrowVisible(false);
                break;
            }
            // Screen directions map to fixed world directions: up is +z, right is +x.
            const float degrees = std::atan2(move.x, move.y) * kDegreesPerRadian;
            if (engine::Body* body = rigidbody.Get())
                body->MoveRotation(engine::Transform::QuatFromEuler({0.0f, degrees, 0.0f}));
            if (AimArrow* arrow = _arrow.Get()) arrow->SetLength(DashReach(glm::length(move)));
            SetArrowVisible(true);
            break;
        }
        case Joystick::State::Released: {
            MatchClock::Current()->SetPace(MatchClock::kNormalPace);
            SetArrowVisible(false);
            const float deflection = joystick ? glm::length(joystick->MoveVector()) : 0.0f;
            if (!_isStunned && deflection >= kMinimumDeflection && playerData)
                _attackVector = transform().Forward() * playerData->force * deflection;
            break;
        }
        case Joystick::State::None: break;
    }
}

float PlayerController::DashReach(float deflection) const {
    const engine::Body* body = rigidbody.Get();
    if (!playerData || !body || body->mass <= 0.0f) return 0.0f;
    // The force acts for one fixed step, so the dash starts at F * step / m; each later
    // step keeps (1 - drag * step) of the speed (Body's drag), and the steps' moves sum
    // to a geometric series: v0 * step / (1 - kept), that is v0 / drag.
    const float step = engine::Time::FixedDeltaTime();
    const float speed = playerData->force * deflection * step / body->mass;
    const float kept = 1.0f - body->drag * step;
    if (kept >= 1.0f) return std::numeric_limits<float>::infinity();  // no drag: it never stops
    if (kept <= 0.0f) return speed * step;                            // all lost after one step
    return speed * step / (1.0f - kept);
}

void PlayerController::OnPhysicsStep() {
    if (!CanMove()) return;
    engine::Body* body = rigidbody.Get();
    if (!body) return;
    if (_attackVector != glm::vec3(0.0f)) {
        body->SetVelocity(glm::vec3(0.0f));
        body->AddForce(_attackVector, engine::ForceMode::Force);  // acts over this one step
        _canDamage = true;
        _attackVector = glm::vec3(0.0f);
        engine::Audio::Current()->PlayEffect("dash");
        onDash.Raise();
        return;
    }
    const float speed = glm::length(body->Velocity());
    // One step late on purpose: on at the step after the launch, off at the step after stopping.
    if (engine::Collider* horns = hornsCollider.Get(); horns && horns->enabled() != _canDamage)
        horns->SetEnabled(_canDamage);
    SetAnimatorBool("is_moving", speed >= kStoppedSpeed);
    if (speed < kStoppedSpeed) _canDamage = false;
}

void PlayerController::OnContactBegin(const engine::Contact& contact) {
    if (!CanMove() || !contact.otherObject) return;
    const engine::SceneObject& other = *contact.otherObject;
    if (other.CompareTag("Enemy") && _canDamage) {
        Trigger("attack");
        _canDamage = false;
        Vibrate();
        Play(impactPartilces);
    }
    if (other.CompareTag("wall") && _canDamage && glm::length(contact.impulse) > kStunImpulse) {
        StartRoutine(Stun());
        Vibrate();
        Play(impactPartilces);
    }
    if (other.CompareTag("SpikeWall")) TakeDamage(nullptr, kSpikeWallDamage);
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (!CanMove()) return;
    engine::SceneObject& object = other.sceneObject();
    if (object.CompareTag("Projectile"))
        if (Projectile* projectile = object.GetComponent<Projectile>())
            TakeDamage(&other.transform(), projectile->Damage());
    // Body and horns may enter the same heart in one step; it is gone after the first.
    if (object.CompareTag("Heart") && !object.IsDestroyed()) {
        SetLives(std::min(_lives + kHeartLives, playerData ? playerData->lives : _lives));
        engine::Destroy(object);
    }
}

void PlayerController::TakeDamage(engine::Transform* damager, std::int32_t damage) {
    if (!CanMove()) return;
    StopRoutine(_blink);
    _blink = StartRoutine(Blink());
    engine::Body* body = rigidbody.Get();
    if (damager && body) {
        const glm::vec3 facing = damager->Forward();
        if (glm::length(facing) > 0.0f)
            body->AddForce(glm::normalize(facing) * kKnockBackImpulse, engine::ForceMode::Impulse);
    }
    SetLives(_lives - damage);
    Vibrate();  // a loss the player feels as well as sees
    if (_lives <= 0) {
        MatchClock::Current()->SetPace(MatchClock::kNormalPace);
        if (body) body->SetVelocity(glm::vec3(0.0f));
        StopAttack();
        SetStickLive(false);
        Trigger("die");
        SetAnimatorBool("is_moving", false);
    }
}

void PlayerController::Win() {
    if (!IsAlive()) return;  // a dying sheep has lost; its death animation ends the match
    if (engine::Body* body = rigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
    MatchClock::Current()->SetPace(MatchClock::kNormalPace);
    StopAttack();
    Trigger("win");
    _isWin = true;
    SetStickLive(false);
}

void PlayerController::Die() { onDie.Raise(); }

engine::Routine PlayerController::Blink() {
    engine::Renderer* target = renderer.Get();
    if (!target || target->Materials().empty()) co_return;
    // Holding the copy keeps it alive even if the renderer's materials are replaced meanwhile.
    std::shared_ptr<engine::Material> material = target->Materials().back();
    material->color = kBlinkColor;
    co_await engine::Seconds{kBlinkSeconds};
    material->color = defaultColor;
}

engine::Routine PlayerController::Stun() {
    engine::Audio::Current()->PlayEffect("wall_stun");
    _isStunned = true;
    SetAnimatorBool("is_stunning", true);
    Play(stunParticles);
    co_await engine::Seconds{playerData ? playerData->stunDuration : 0.0f};
    if (engine::ParticleSystem* effect = stunParticles.Get()) effect->Stop();
    SetAnimatorBool("is_stunning", false);
    _isStunned = false;
}

void PlayerController::StopAttack() {
    // The physics step that would switch the horns off no longer runs once the sheep
    // cannot move, so they go off here, or a corpse left mid-dash would still kill.
    _canDamage = false;
    _attackVector = glm::vec3(0.0f);
    if (engine::Collider* horns = hornsCollider.Get()) horns->SetEnabled(false);
    SetArrowVisible(false);
}

void PlayerController::SetStickLive(bool live) {
    Joystick* stick = joystick.Get();
    if (!stick) return;
    // A decided match reads no more presses: no ring comes up for a sheep that cannot move.
    if (!live) stick->CancelDrag();
    stick->SetActive(live);
}

void PlayerController::SetArrowVisible(bool visible) {
    if (engine::Transform* arrow = directionArrow.Get()) arrow->sceneObject().SetActive(visible);
}

void PlayerController::Trigger(std::string_view name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void PlayerController::SetAnimatorBool(std::string_view name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void PlayerController::Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* e = effect.Get()) e->Play();
}

}  // namespace game
