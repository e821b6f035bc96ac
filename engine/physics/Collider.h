#pragma once
// Collider: a solid shape or trigger volume. On an object with a Body, or below one
// (with no Body of its own), it is a part of that body's compound shape; otherwise it
// is a static collider. Disabling the component takes just this shape out of the world.
//
//   auto& horns = head.AddComponent<SphereCollider>();
//   horns.radius = 0.3f;                  // metres, before the object's scale
//   horns.SetEnabled(false);              // touches nothing until enabled again
//   piece.GetComponent<Collider>()->SetTrigger(true);   // reports, no longer blocks
//
// The object's scale is read when the collider is enabled. At run time a static
// collider turns trigger or solid through SetTrigger (at once); its pose follows writes
// to its transform, or an ancestor's, in the next step. Which pairs report what is
// written once in PhysicsWorld.h.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

class btCollisionShape;
class btCollisionObject;
class btTransform;

namespace engine {

class Body;
class PhysicsWorld;

class Collider : public ComponentOf<Collider> {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;  ///< authored: a volume that reports OnTriggerEnter and pushes nothing
    glm::vec3 center{0.0f};  ///< authored: centre of the shape in the object's local space (metres)

    void SetTrigger(bool trigger);
    void SetCenter(const glm::vec3& localCenter);
    /// The body this collider is a part of; null for a static collider.
    Body* attachedBody() const { return _body; }
    /// Component type name for messages ("BoxCollider").
    virtual const char* TypeName() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape at the object's world `scale`; corrects and reports invalid authored
    /// sizes (ReportInvalid) rather than building a broken shape.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
    /// Call after changing a size at run time: the shape is rebuilt before the next step.
    void ShapeChanged();
    /// Logs "scene 'S': object 'A/B': BoxCollider field 'size': <problem>".
    void ReportInvalid(std::string_view field, std::string_view problem) const;

private:
    friend class Body;
    friend class BodyShape;
    friend class PhysicsWorld;
    friend class ContactTracker;

    /// Builds the shape if missing, changed, or the object's scale changed.
    btCollisionShape& EnsureShape();
    /// Pose of the shape's centre in world space.
    void WorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// Pose of the shape's centre in the frame of `body` (the owning body's transform).
    btTransform PoseIn(const Transform& body) const;
    /// Whether a live component on `object` takes contact or trigger calls.
    static bool HeardOn(const SceneObject& object);
    void AddStatic();
    void RemoveStatic();
    /// A static collider's object moved: the collision object follows it.
    void FollowStatic();
    void ApplyStaticTrigger();

    PhysicsWorld* _world = nullptr;  // set while enabled
    Body* _body = nullptr;           // the body whose shape this is (alone or in its compound)
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _static;  // the collision object of a static collider
    glm::vec3 _shapeScale{0.0f};
    std::uint32_t _id = 0;  // fresh on every enable: a re-enabled shape begins new contacts
    std::uint32_t _seenWriteCount = 0;
    int _slot = -1;  // index in the world's live collider list
    bool _appliedTrigger = false;
    bool _shapeDirty = true;
    bool _pending = false;
    bool _staticInWorld = false;
};

}  // namespace engine
