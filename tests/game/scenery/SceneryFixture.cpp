/*
 * Sets up scenery scenes for tests: it registers the game types, puts template copies into the
 * runtime's scene and builds a simple striker to run into them. The references handed out point
 * into that scene, so they must not outlive the fixture. Time moves only when frames are run, and
 * building a striker runs one itself.
 */
#include "tests/game/scenery/SceneryFixture.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/RegisterGameTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace game::testing {

SceneryFixture::SceneryFixture() { game::RegisterGameTypes(); }

// Rounds up to whole frames: 0.05 s is 2.5 frames and runs 3.
void SceneryFixture::Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / 0.02f))); }

engine::SceneObject& SceneryFixture::Place(const std::string& name, const glm::vec3& position) {
    auto t = engine::AssetDatabase::Of(_rt.runtime()).LoadTemplate("templates/scenery/" + name);
    if (!t) throw std::runtime_error(t.error());
    return *engine::Instantiate(**t, scene(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Body& SceneryFixture::Striker(const glm::vec3& position, const glm::vec3& velocity,
                                      const std::string& hornsTag) {
    engine::SceneObject& sheep = scene().CreateObject("Sheep");
    sheep.transform().SetPosition(position);
    auto& body = sheep.AddComponent<engine::Body>();
    body.mass = 2.0f;
    body.useGravity = false;
    // Height and rotation are frozen, so the body glides level and keeps facing +z whatever its
    // velocity.
    body.constraints = engine::BodyConstraints::FreezePositionY | engine::BodyConstraints::FreezeRotation;
    auto& wool = sheep.AddComponent<engine::SphereCollider>();
    wool.radius = 0.5f;
    wool.center = {0.0f, 0.5f, 0.0f};
    engine::SceneObject& horns = sheep.CreateChild("Horns");
    horns.SetTag(hornsTag);
    // Centred at z = 0.8, beyond the wool's front at 0.5, so the horns lead only when the striker
    // moves toward +z.
    horns.transform().SetLocalPosition({0.0f, 0.85f, 0.8f});
    horns.AddComponent<engine::BoxCollider>().size = {0.7f, 0.35f, 0.35f};
    // The finished striker spends one frame at rest before it gets its velocity.
    Frames(1);
    body.SetVelocity(velocity);
    return body;
}

}  // namespace game::testing
