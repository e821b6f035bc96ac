// The pool hands enemies out by their base class: SpawnObject<Enemy> of the bear's pool
// is the bear itself (Bear derives from Enemy), as the match spawns it.
#include "game/enemies/Bear.h"
#include "game/enemies/RangeEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <gtest/gtest.h>

namespace game::testing {

TEST(EnemyPool, SpawnObjectOfEnemyHandsOutTheBearItself) {
    EnemyFixture f;
    ASSERT_TRUE(f.pool);
    const auto bearId = static_cast<std::int32_t>(ObjectsType::Bear);
    Enemy* enemy = f.pool->SpawnObject<Enemy>(bearId, {1, 0, 1}, {0, 90, 0});
    ASSERT_TRUE(enemy) << "the pool handed out no enemy for the bear's id";
    engine::SceneObject& copy = enemy->sceneObject();
    EXPECT_EQ(enemy, copy.GetComponent<Bear>()) << "the Enemy handed out is the Bear";
    EXPECT_EQ(copy.GetComponent<RangeEnemy>(), nullptr) << "a bear shoots no needles";
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(f.Waiting(ObjectsType::Bear), 0u);
}

}  // namespace game::testing
