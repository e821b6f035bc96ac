#pragma once
// Body: makes its object simulated. Its shape is made of the colliders on its object and
// on descendants that have no Body of their own: a lone collider's own shape, else their
// compound. With a lone solid collider the centre of mass is that collider's centre;
// with several, the body's origin.
//
//   auto& body = sheep.AddComponent<Body>();
//   body.mass = 2.0f;
//   body.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
//   body.AddForce(transform.Forward() * 400.0f, ForceMode::Force);   // acts for one step
//
// A dynamic body drives its transform after each step; writing the transform
// teleports it (no velocity implied). A kinematic body follows its transform, pushing
// dynamic bodies on the way; MovePosition / MoveRotation are how to move it smoothly.
// The authored fields may be written directly (applied before the next step) or
// through the Set... calls (applied at once).
#include "engine/core/Component.h"
#include "engine/physics/BodyConstraints.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PairFilter.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionObject;
class btTransform;

namespace engine {

class BodyShape;
class Collider;
class PhysicsWorld;

class Body : public ComponentOf<Body> {
public:
    Body();
    ~Body() override;

    float mass = 1.0f;  ///< authored: kilograms, > 0
    /// authored: fraction of the velocity lost per second (1/s, >= 0): each fixed step
    /// keeps (1 - drag * step) of it. The same for angularDrag and the spin.
    float drag = 0.0f;
    float angularDrag = 0.05f;                            ///< authored: 1/s, >= 0
    bool useGravity = true;                               ///< authored
    bool isKinematic = false;                             ///< authored: follows its transform instead of forces
    bool detectCollisions = true;                         ///< authored: false: no contacts or triggers at all
    BodyConstraints constraints = BodyConstraints::None;  ///< authored: frozen axes
    float maxAngularVelocity = 7.0f;                      ///< authored: radians per second, the spin is clamped to it
    /// authored: surface friction of the body's solids (>= 0; a pair rubs with the product
    /// of both sides', static colliders count 0.5), and bounciness (0 none .. 1 elastic).
    float friction = 0.5f;
    float bounciness = 0.0f;

    void SetMass(float kilograms);
    void SetDrag(float perSecond);
    void SetAngularDrag(float perSecond);
    void SetUseGravity(bool use);
    void SetKinematic(bool kinematic);
    void SetDetectCollisions(bool detect);
    void SetConstraints(BodyConstraints frozen);
    void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity = radiansPerSecond; }

    /// Metres per second, of the centre of mass. A kinematic body reports the velocity of
    /// its origin's last move and ignores SetVelocity.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    /// The simulated pose (a kinematic body: where it is going this step).
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    /// No effect on a kinematic body (forces), as in every mode below.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// A push from `explosionPosition` (lowered by `upwardsModifier` metres, so the body
    /// is also lifted) toward the body, `explosionForce` at the centre falling linearly
    /// to zero at `explosionRadius`; nothing beyond the radius.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    /// Kinematic: the target of the next step (it moves there, pushing what is in the
    /// way). Dynamic: placed there at once, velocity kept.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHasher& hasher) const override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class ContactTracker;

    struct Settings {
        float mass = 0.0f, drag = -1.0f, angularDrag = -1.0f;
        bool useGravity = false, isKinematic = false, detectCollisions = false;
        BodyConstraints constraints = BodyConstraints::None;
        float friction = -1.0f, bounciness = -1.0f;
        bool operator==(const Settings&) const = default;
    };
    /// Applies authored fields that differ from what Bullet has (all when `force`).
    void ApplySettings(bool force = false);
    void UpdateMassProperties();
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    /// Rebuilds the shapes from the attached, enabled colliders.
    void Rebuild();
    /// Gives `object` the shape; its pairs start over when the shape is another.
    void UseShape(btCollisionObject& object, const BodyShape& shape, bool inWorld);
    /// The body's pose from the simulated one (the solids' offset taken off).
    btTransform SimulatedPose() const;
    /// Puts both collision objects where the body at `pose` has them.
    void Place(const btTransform& pose);
    /// The group and mask of the solids' (or the trigger volumes') collision object.
    PairFilter::Bits FilterFor(bool solids) const;
    /// Gives the objects in the world the filter their body and its listeners ask for.
    void RefreshFilter();
    void AddToWorld();
    void RemoveFromWorld();
    /// Disabled: both objects stay in Bullet, meeting nothing and not simulated.
    void Park();
    /// Enabled again: simulated from where the transform is; filters follow in Rebuild.
    void Unpark();
    void KeepParkedEntries();
    /// The world whose Bullet holds the objects: enabled in, or parked in.
    PhysicsWorld& host() const { return _world ? *_world : *_parkedIn; }
    /// In the world and enabled: Bullet's pose is the body's.
    bool simulated() const { return _world && _inWorld; }
    void Teleport(const glm::vec3& position, const glm::quat& rotation);
    void StopMotion();
    /// Follows child colliders moved or switched to/from trigger since the last step.
    void UpdateChildren();
    void SyncTriggerObject();
    /// What the authored fields ask for, with invalid values reported and corrected.
    Settings Validated();
    void PreStep();
    void PostStep();
    bool dynamic() const;

    PhysicsWorld* _world = nullptr;     // set while enabled
    PhysicsWorld* _parkedIn = nullptr;  // set while disabled with objects left in Bullet
    std::unique_ptr<BodyShape> _solidShape;
    std::unique_ptr<BodyShape> _triggerShape;
    std::unique_ptr<btRigidBody> _rigid;
    std::unique_ptr<btCollisionObject> _triggers;  // follows _rigid; holds the trigger colliders
    std::vector<Collider*> _colliders;             // attached, enabled or not
    std::vector<Collider*> _solids, _volumes;      // Rebuild's split of them
    Settings _applied;
    std::uint32_t _seenWriteCount = 0;
    int _slot = -1;        // index in the world's live body list
    int _parkedSlot = -1;  // index in the world's parked body list
    bool _pending = false;
    bool _inWorld = false;
    bool _triggersInWorld = false;
};

}  // namespace engine
