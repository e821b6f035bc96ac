// The environment generator on grounds built in the test: grid points, rolls, seeds,
// Clear, and the authoring step that writes decorations into a scene file.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/EnvironmentGenerator.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/scenery/SceneryFixture.h"
#include "tests/support/FailureText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

// A generator over a Plane ground (10 x 10 at scale 1) scaled to `groundScale`.
class GeneratorFixture {
public:
    // The game types are registered before any game component is added or template loaded. The
    // ground is a real object with a Plane mesh, so its extent follows its scale: {2, 1, 2} gives
    // 20 x 20.
    explicit GeneratorFixture(const glm::vec3& groundScale = {1, 1, 1}) {
        game::RegisterGameTypes();
        engine::Scene& scene = _rt.scene();
        engine::SceneObject& ground = scene.CreateObject("Ground");
        ground.transform().SetLocalScale(groundScale);
        ground.AddComponent<engine::MeshFilter>().primitive = engine::PrimitiveType::Plane;
        ground.AddComponent<engine::MeshRenderer>();
        container = &scene.CreateObject("Decorations");
        generator = &scene.CreateObject("Environment").AddComponent<EnvironmentGenerator>();
        generator->ground = &ground;
        generator->elementsContainer = &container->transform();
    }
    // Both ends of the range belong to it, so 0..39, 40..59 and 60..69 join without a gap. A
    // template that fails to load is reported without stopping the test, and the element then
    // carries a null template.
    EnvironmentGenerator::EnvironmentElement Element(const char* name, int min, int max) {
        auto t = engine::AssetDatabase::Of(_rt.runtime()).LoadTemplate(std::string("templates/scenery/") + name);
        EXPECT_TRUE(t) << engine::testing::FailureText(t);
        return {t ? *t : nullptr, min, max};
    }
    // Copies position and heading in child order, so comparing two layouts also compares the order
    // of placement. The values stay usable after the fixture and its scene are gone.
    std::vector<std::pair<glm::vec3, glm::vec3>> Layout() const {
        std::vector<std::pair<glm::vec3, glm::vec3>> out;
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            const engine::Transform& t = container->Child(i).transform();
            out.emplace_back(t.Position(), t.Forward());
        }
        return out;
    }

    // Owns the scene that the pointers below look into; they are valid only as long as this
    // fixture lives.
    engine::testing::TestRuntime _rt;
    engine::SceneObject* container = nullptr;
    EnvironmentGenerator* generator = nullptr;
};

TEST(EnvironmentGenerator, GridPointsOfTenByTenAtDensityThree) {
    GeneratorFixture f;
    f.generator->offset = 0.0f;
    // 0..99 covers every roll, so each grid point gets a stone and none is left empty.
    f.generator->elements = {f.Element("Stone", 0, 99)};
    ASSERT_TRUE(f.generator->GenerateEnvironmentElements());
    std::set<std::pair<int, int>> points;
    for (const auto& [position, forward] : f.Layout()) {
        EXPECT_NEAR(position.y, 0.0f, 1e-5f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "turned about the vertical axis only";
        EXPECT_NEAR(position.x, std::round(position.x), 1e-4f);
        EXPECT_NEAR(position.z, std::round(position.z), 1e-4f);
        // Rounded before the cast, because a cast alone cuts toward zero and would turn -1.99999
        // into -1.
        points.insert({static_cast<int>(std::round(position.x)), static_cast<int>(std::round(position.z))});
    }
    // Steps of 3 across -5..5. Columns start one step in from the edge (-2, 1, 4), rows start on
    // the edge itself (-5, -2, 1), so the grid is not symmetric and z = 4 stays free.
    const std::set<std::pair<int, int>> expected{{-2, -5}, {-2, -2}, {-2, 1}, {1, -5}, {1, -2},
                                                 {1, 1},   {4, -5},  {4, -2}, {4, 1}};
    // The set would swallow two stones on one point; nine children on nine distinct points means
    // exactly one each.
    EXPECT_EQ(f.container->ChildCount(), 9u);
    EXPECT_EQ(points, expected);
}

TEST(EnvironmentGenerator, SameSeedSameLayout) {
    auto run = [](std::uint32_t seed) {
        GeneratorFixture f({2, 1, 2});
        f.generator->elements = {f.Element("GrassTuft", 0, 39), f.Element("Flower", 40, 59),
                                 f.Element("Stone", 60, 69)};
        // Seeded right before the run, so random numbers drawn while the fixture is set up cannot
        // shift the sequence.
        engine::Random::InitState(seed);
        EXPECT_TRUE(f.generator->GenerateEnvironmentElements());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < f.container->ChildCount(); ++i) names.push_back(f.container->Child(i).name());
        return std::make_pair(names, f.Layout());
    };
    const auto first = run(1404);
    const auto again = run(1404);
    EXPECT_FALSE(first.first.empty());
    // 20 / 3 rounds down to 6 columns and 6 rows, hence 36 cells at most.
    EXPECT_LT(first.first.size(), 36u) << "rolls 70..99 leave cells empty";
    EXPECT_EQ(first.first, again.first);
    // A fatal check, since the loop below indexes both lists by the length of the first.
    ASSERT_EQ(first.second.size(), again.second.size());
    for (std::size_t i = 0; i < first.second.size(); ++i) {
        EXPECT_EQ(first.second[i].first, again.second[i].first);
        EXPECT_EQ(first.second[i].second, again.second[i].second);
    }
    EXPECT_NE(run(7).second, first.second) << "another seed, another layout";
}

TEST(EnvironmentGenerator, GroundsTooSmallPlaceNothing) {
    struct Case {
        glm::vec3 scale;
        bool draws;
    };
    // 2 wide on x: no column, no draw. 10 wide but 2 deep: columns without rows.
    const Case cases[] = {{{0.2f, 1, 1}, false}, {{1, 1, 0.2f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ground scale " << c.scale.x << " x " << c.scale.z);
        GeneratorFixture f(c.scale);
        f.generator->elements = {f.Element("Stone", 0, 99)};
        // An unchanged hash of the generator's state shows that no random number was used up,
        // which an empty container alone would not prove.
        const auto before = engine::Random::Generator().StateHash();
        EXPECT_TRUE(f.generator->GenerateEnvironmentElements());
        EXPECT_EQ(f.container->ChildCount(), 0u);
        EXPECT_EQ(engine::Random::Generator().StateHash() != before, c.draws);
    }
}

// Rolls stay within 0..99, so Flower at 100..200 is passed over although it is listed first. Stone
// and GrassTuft both match every roll, and the earlier entry wins all nine cells.
TEST(EnvironmentGenerator, RollRangesPickTheFirstMatchAndOutOfRangeNever) {
    GeneratorFixture f;
    f.generator->elements = {f.Element("Flower", 100, 200), f.Element("Stone", 0, 99), f.Element("GrassTuft", 0, 99)};
    ASSERT_TRUE(f.generator->GenerateEnvironmentElements());
    ASSERT_EQ(f.container->ChildCount(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(f.container->Child(i).name(), "Stone");
}

TEST(EnvironmentGenerator, RunsAddUpAndClearEmptiesEverything) {
    GeneratorFixture f;
    f.generator->elements = {f.Element("Stone", 0, 99)};
    f.container->CreateChild("Authored");
    ASSERT_TRUE(f.generator->GenerateEnvironmentElements());
    ASSERT_TRUE(f.generator->GenerateEnvironmentElements());
    // 1 authored child + 9 + 9: a second run keeps what the first one placed. Clear then removes
    // the authored child too, not just the generated ones.
    EXPECT_EQ(f.container->ChildCount(), 19u);
    f.generator->Clear();
    EXPECT_EQ(f.container->ChildCount(), 0u);
}

TEST(EnvironmentGenerator, MissingFieldsFailWithoutPlacing) {
    GeneratorFixture f;
    // The valid Stone comes before the null template, so a run that placed elements before
    // checking the whole list would leave stones behind.
    f.generator->elements = {f.Element("Stone", 0, 99), {nullptr, 0, 99}};
    EXPECT_FALSE(f.generator->GenerateEnvironmentElements());
    // With the null entry gone, the missing ground is the only cause left for the second failure.
    // The count at the end covers both runs.
    f.generator->elements.pop_back();
    f.generator->ground = nullptr;
    EXPECT_FALSE(f.generator->GenerateEnvironmentElements());
    EXPECT_EQ(f.container->ChildCount(), 0u);
}

}  // namespace
}  // namespace game::testing
