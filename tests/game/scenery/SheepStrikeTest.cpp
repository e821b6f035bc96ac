// The real sheep dashing into scenery in the player test arena: its horns, enabled
// only while it dashes, shake a haystack and burst a breakable obstacle.
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Collider.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/player/ArenaFixture.h"
#include "tests/game/scenery/SceneryFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game::testing {
namespace {

engine::SceneObject& PlaceIn(ArenaFixture& f, const char* name, const glm::vec3& position) {
    auto t = engine::AssetDatabase::Of(f.runtime()).LoadTemplate(std::string("templates/scenery/") + name);
    if (!t) throw std::runtime_error(t.error());
    return *engine::Instantiate(**t, *f.scene, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(SheepStrike, DashShakesHaystackAndBurstsObstacle) {
    game::RegisterGameTypes();
    {
        ArenaFixture f;
        auto* animator = PlaceIn(f, "Haystack", {0, 0, -2}).GetComponent<engine::Animator>();
        f.Start({0, 0, -4});
        f.Aim(kUp, 1.0f);
        f.Release();
        EXPECT_TRUE(f.FramesUntil([&] { return animator->IsInState("Shake"); }, 100));
    }
    {
        ArenaFixture f;
        auto* own = PlaceIn(f, "BreakableObstacle", {0, 0, -2.5f}).GetComponent<engine::Collider>();
        f.Start({0, 0, -4});
        f.Aim(kUp, 1.0f);
        f.Release();
        EXPECT_TRUE(f.FramesUntil([&] { return !own->enabled(); }, 100));
    }
}

}  // namespace
}  // namespace game::testing
