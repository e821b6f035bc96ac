#include "base_module/storage/Storage.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/bot/Bot.h"
#include "game/data/LevelData.h"
#include "game/player/PlayerController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace game;
using game::testing::MatchFixture;

namespace {

void CollectTagged(engine::SceneObject& object, const char* tag, std::vector<engine::SceneObject*>& out) {
    if (object.CompareTag(tag)) out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTagged(object.Child(i), tag, out);
}

std::vector<engine::SceneObject*> SpikeWalls(engine::Runtime& runtime) {
    std::vector<engine::SceneObject*> found;
    auto& scenes = runtime.scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
        for (std::size_t r = 0; r < scenes.SceneAt(s).RootCount(); ++r)
            CollectTagged(scenes.SceneAt(s).Root(r), "SpikeWall", found);
    return found;
}

// Where animals pushing the sheep against a spike wall had squeezed it in a whole-game
// bot run that then never ended: 0.45 m behind the spikes' face, 1.3 m from the wall's
// middle. From there a gap behind the spike wall held it off the navmesh for good.
glm::vec3 SqueezedInto(const engine::SceneObject& spikeWall) {
    const glm::vec3 p = spikeWall.transform().Position();
    const glm::vec3 size = spikeWall.transform().LossyScale();
    const int across = size.x < size.z ? 0 : 2;  // the thin side faces the arena
    const int along = 2 - across;
    const float inward = p[across] > 0.0f ? -1.0f : 1.0f;
    glm::vec3 at(0.0f);
    at[across] = p[across] + inward * (size[across] / 2 - 0.45f);
    at[along] = p[along] + 1.3f;
    return at;
}

}  // namespace

// Every spike wall of the largest arena (the levels share one layout): a sheep pushed
// into it comes back out where an animal can reach it and the bot can aim, so the match
// ends.
TEST(LevelArenas, SheepSqueezedIntoASpikeWallComesBackIntoPlay) {
    std::size_t walls = 0;
    for (std::size_t wall = 0; wall == 0 || wall < walls; ++wall) {
        SCOPED_TRACE("spike wall " + std::to_string(wall + 1));
        MatchFixture f(MatchFixture::Kind::Shipped);
        ASSERT_NE(f.controller, nullptr);
        f.UseLevels({{10, 1, {{ObjectsType::Wolf, 1}}}});
        base_module::Storage::SetTutorialDone(true);  // a later match: the wolf bites at once
        Bot bot(MatchFixture::kSeed);
        bot.Attach(*f.controller);
        engine::InputSystem::Of(f.runtime()).SetSource(&bot);
        f.Start(10);
        ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
        const std::vector<engine::SceneObject*> spikes = SpikeWalls(f.runtime());
        walls = spikes.size();
        ASSERT_GT(walls, wall) << "Level-10 has no spike wall";
        f.sheep->Initialize(SqueezedInto(*spikes[wall]));
        EXPECT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 3000))
            << "the sheep stays at " << f.sheep->transform().Position().x << ", " << f.sheep->transform().Position().z
            << " and the match does not end";
    }
}
