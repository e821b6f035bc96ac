#pragma once
// Body2D: a body of the 2D simulation (Box2D) in the world x/y plane. Its shape is the
// polygon colliders of its object and of descendants with no Body2D of their own.
//
//   auto& body = obj.AddComponent<Body2D>();
//   body.AddForceAtPosition({0, 50}, {1, 0});   // pushes up and turns
//   glm::vec2 v = body.Velocity();
//
// Like the 3D Body: a dynamic body drives its transform (x, y and the turn about z), a
// write to the transform teleports it, a kinematic body follows its transform.
#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Physics2DWorld;
class PolygonCollider2D;

class Body2D : public ComponentOf<Body2D> {
public:
    ~Body2D() override;

    float mass = 1.0f;            ///< authored: kilograms, > 0
    float drag = 0.0f;            ///< authored: fraction of velocity lost per second (1/s)
    float angularDrag = 0.05f;    ///< authored: 1/s
    float gravityScale = 1.0f;    ///< authored
    bool isKinematic = false;     ///< authored: follows its transform
    bool freezeRotation = false;  ///< authored

    glm::vec2 Velocity() const;  ///< metres per second
    void SetVelocity(const glm::vec2& metresPerSecond);
    float AngularVelocity() const;  ///< radians per second, counter-clockwise
    void SetAngularVelocity(float radiansPerSecond);
    glm::vec2 Position() const;
    float Rotation() const;  ///< radians about z

    /// Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const glm::vec2& force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: pushes and turns.
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float radians);

    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHasher& hasher) const override;

private:
    friend class Physics2DWorld;
    friend class PolygonCollider2D;

    void CreateBody();
    /// Fixtures from the attached colliders, then the mass.
    void Rebuild();
    void ApplySettings(bool massChanged = false);
    void PreStep(float seconds);
    void PostStep();

    Physics2DWorld* _world = nullptr;  // set while enabled
    b2Body* _body = nullptr;
    std::vector<PolygonCollider2D*> _colliders;
    std::uint32_t _seenWriteCount = 0;
    float _appliedMass = 0.0f;
    int _slot = -1;
    bool _pending = false;
};

}  // namespace engine
