#pragma once
// SceneryFixture: a fresh runtime with the scenery types registered, the scenery
// templates at hand, and a stand-in for the sheep: a 2 kg body gliding on its sphere
// with (or without) a child collider tagged "Horns" in front, as the real sheep has.
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Body.h"
#include "tests/support/TestRuntime.h"

#include <glm/glm.hpp>

#include <string>

namespace game::testing {

class SceneryFixture {
public:
    SceneryFixture();

    engine::Scene& scene() { return _rt.scene(); }
    void Frames(int count) { _rt.Frames(count); }
    /// Frames covering `seconds` of game time at the fixed 0.02 s frame.
    void Seconds(float seconds);
    /// A copy of templates/scenery/<name> at `position`.
    engine::SceneObject& Place(const std::string& name, const glm::vec3& position);
    /// The stand-in sheep at `position`, moving at `velocity`; `hornsTag` on its horn collider.
    engine::Body& Striker(const glm::vec3& position, const glm::vec3& velocity, const std::string& hornsTag);

private:
    engine::testing::TestRuntime _rt;
};

}  // namespace game::testing
