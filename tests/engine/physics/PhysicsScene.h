/*
 * Turns one call into a placed scene object with a collider and, unless it is static, a body. Box
 * and Ball both go through Add and then set their own dimensions on the collider it returns. They
 * hand back the scene object, so a test can attach more to it, for instance with Record, before it
 * advances the runtime with Frames.
 */
#pragma once
// PhysicsScene: a fresh runtime with a live scene and small builders for the physics
// tests. Gravity is off unless asked for, so a test moves only what it pushes.
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestRuntime.h"

#include <string>

namespace engine::testing {

enum class Kind { Dynamic, Kinematic, Static };

class PhysicsScene {
public:
    explicit PhysicsScene(bool gravity = false) : world(PhysicsWorld::Of(rt.runtime())) {
        if (!gravity) world.SetGravity(glm::vec3(0.0f));
    }

    SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, Kind kind = Kind::Static,
                     bool trigger = false) {
        auto& box = Add<BoxCollider>(name, position, kind, trigger);
        box.size = size;
        return box.sceneObject();
    }
    SceneObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, Kind kind = Kind::Dynamic,
                      bool trigger = false) {
        auto& sphere = Add<SphereCollider>(name, position, kind, trigger);
        sphere.radius = radius;
        return sphere.sceneObject();
    }
    static ContactRecorder& Record(SceneObject& o) { return o.AddComponent<ContactRecorder>(); }
    void Frames(int count) { rt.Frames(count); }

    // Must stay above world, whose reference is taken from this runtime in the constructor.
    TestRuntime rt;
    PhysicsWorld& world;

private:
    template <class C>
    C& Add(const std::string& name, glm::vec3 position, Kind kind, bool trigger) {
        SceneObject& o = rt.scene().CreateObject(name);
        o.transform().SetPosition(position);
        // Static means no Body at all, not a body with a flag. The other two kinds get one, and
        // the comparison sets isKinematic to true for Kinematic and false for Dynamic.
        if (kind != Kind::Static) o.AddComponent<Body>().isKinematic = kind == Kind::Kinematic;
        C& collider = o.AddComponent<C>();
        collider.isTrigger = trigger;
        return collider;
    }
};

}  // namespace engine::testing
