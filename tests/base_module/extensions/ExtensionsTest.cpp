// Extension helpers and value ranges: picks and shuffles, the range records, hierarchy
// and bounds helpers, button labels, the 2D explosion push and the pointer-over-UI test.
#include "base_module/extensions/Extensions.h"
#include "base_module/extensions/InputUtils.h"
#include "base_module/extensions/LimitsF.h"
#include "base_module/extensions/LimitsInt.h"
#include "base_module/extensions/Utils.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <list>
#include <limits>
#include <set>
#include <vector>

namespace base_module {
namespace {

using engine::SceneObject;
using engine::testing::TestRuntime;

// Always draws the lower bound: a shuffle with it leaves the order as it was.
struct LowestDraw {
    // Counts the calls, which lets a test see when a lazy shuffle really draws.
    int draws = 0;
    // The comma operator counts the draw first and then returns min.
    int Range(int min, int) { return ++draws, min; }
};

// Runs one full pass over the sequence. For the result of Shuffle each call is a new pass, so two
// calls can return different orders.
template <class Seq>
std::vector<int> Collect(const Seq& sequence) {
    std::vector<int> out;
    for (int x : sequence) out.push_back(x);
    return out;
}

TEST(Extensions, RandomPicksUniformlyFromOneDrawAndFailsOnEmpty) {
    TestRuntime rt;
    engine::Random::InitState(5);
    EXPECT_EQ(Extensions::Random(std::vector<int>{42}), 42);

    const std::vector<int> values{1, 2, 3};
    std::set<int> seen;
    // With 200 picks from three values a missing one is practically impossible, and the fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::Random(values));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // A sequence that has to be copied first picks what the same draw picks by index.
    const std::list<int> listed{7, 8, 9, 10};
    const std::vector<int> indexed{7, 8, 9, 10};
    engine::Random::InitState(99);
    std::vector<int> fromList, fromVector;
    for (int i = 0; i < 20; ++i) fromList.push_back(Extensions::Random(listed));
    // Going back to the same seed gives both loops the same draws. The results stay equal over 20
    // picks only if a list uses up as many draws per pick as a vector does.
    engine::Random::InitState(99);
    for (int i = 0; i < 20; ++i) fromVector.push_back(Extensions::Random(indexed));
    EXPECT_EQ(fromList, fromVector);

    // Both kinds of sequence, the indexed one and the one that is copied first, must refuse an
    // empty input with the same exception.
    EXPECT_THROW(Extensions::Random(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(Extensions::Random(std::list<int>{}), std::out_of_range);
}

TEST(Extensions, ShuffleIsALazyForwardFisherYates) {
    // Pinned permutations of {0, 10, 20...} from a generator seeded 1234: the draws of a
    // forward Fisher-Yates, one per element, and part of what a seeded run reproduces.
    struct Case {
        int n;
        std::vector<int> first, second;
    };
    // A change in the number, the bounds or the order of the draws shows up here. With two
    // elements the first pass gives {10, 0} and the second {0, 10}, because the generator is not
    // reset between passes.
    const Case cases[] = {
        {0, {}, {}},
        {1, {0}, {0}},
        {2, {10, 0}, {0, 10}},
        {7, {40, 50, 10, 0, 20, 30, 60}, {20, 50, 40, 0, 10, 30, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<int> values;
        values.reserve(static_cast<std::size_t>(c.n));
        // Values are ten times their index, so a shuffle that returned indices instead of elements
        // would be noticed.
        for (int i = 0; i < c.n; ++i) values.push_back(i * 10);
        engine::RandomGenerator rng(1234);
        const auto shuffled = Extensions::Shuffle(&values, &rng);
        // Each pass copies the source as it is then and draws on from the same generator.
        const std::vector<int> first = Collect(shuffled), second = Collect(shuffled);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }

    std::vector<int> values{1, 2, 3, 4};
    LowestDraw lowest;
    const auto unchanged = Extensions::Shuffle(&values, &lowest);
    EXPECT_EQ(lowest.draws, 0) << "nothing is read or drawn at the call";
    // The result refers to the vector and holds no copy, so the element added after the call takes
    // part. For the same reason the vector and the generator must outlive the result.
    values.push_back(5);
    EXPECT_EQ(Collect(unchanged), (std::vector<int>{1, 2, 3, 4, 5}));
    // One draw for each of the five elements, the last one included, although it has nothing left
    // to be swapped with.
    EXPECT_EQ(lowest.draws, 5);

    // A consumer that stops early leaves the rest undrawn.
    lowest.draws = 0;
    // The first element needs one draw: the lowest index, 0, which holds 1. Leaving the loop there
    // must not trigger the other four.
    for (int x : unchanged) {
        EXPECT_EQ(x, 1);
        break;
    }
    EXPECT_EQ(lowest.draws, 1);

    // This overload is given no generator and nothing is seeded here, so the order is unknown and
    // only the number of elements is checked.
    EXPECT_EQ(Collect(Extensions::Shuffle(&values)).size(), values.size());
}

TEST(Extensions, ShuffleNamesTheMissingArgument) {
    std::vector<int> values{1};
    engine::RandomGenerator rng(1);
    // The null needs a type, as a bare nullptr would give the template no element type to deduce.
    const std::vector<int>* none = nullptr;
    // Returns the text of the invalid_argument, or a text that names no argument, so a call that
    // does not throw fails the search. An exception of another type escapes and fails the test.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    // The result is not iterated, so the arguments have to be checked at the call itself, even
    // though the shuffling is put off.
    EXPECT_NE(message([&] { Extensions::Shuffle(none, &rng); }).find("'source'"), std::string::npos);
    // With both arguments null, the source is the one reported.
    EXPECT_NE(message([&] {
                  Extensions::Shuffle(none, static_cast<engine::RandomGenerator*>(nullptr));
              }).find("'source'"),
              std::string::npos);
    EXPECT_NE(message([&] {
                  Extensions::Shuffle(&values, static_cast<engine::RandomGenerator*>(nullptr));
              }).find("'rng'"),
              std::string::npos);
    EXPECT_NE(message([&] { Extensions::Shuffle(none); }).find("'source'"), std::string::npos);
}

TEST(Limits, AveragesAndEndsIncluded) {
    struct Case {
        int min, max;
        float intAverage, floatAverage;
    };
    // The int average is a whole number cut towards zero: 1 and 4 give 5 / 2 = 2, and -3 and 0
    // give -3 / 2 = -1, not -2. The float average keeps the half, 2.5 and -1.5.
    for (const Case& c : {Case{1, 4, 2.0f, 2.5f}, Case{-3, 0, -1.0f, -1.5f}, Case{5, 5, 5.0f, 5.0f}}) {
        SCOPED_TRACE(c.min);
        const LimitsInt ints{c.min, c.max};
        const LimitsF floats{float(c.min), float(c.max)};
        EXPECT_EQ(ints.Avarage(), c.intAverage);
        EXPECT_EQ(floats.Avarage(), c.floatAverage);
        for (int v : {c.min, c.max}) {
            EXPECT_TRUE(ints.InLimmits(v));
            EXPECT_TRUE(floats.InLimmits(float(v)));
        }
        EXPECT_FALSE(ints.InLimmits(c.max + 1));
        EXPECT_FALSE(floats.InLimmits(float(c.min) - 0.001f));
    }
    // Comparisons with NaN are false, so the range test has to be written such that this means
    // outside.
    EXPECT_FALSE((LimitsF{-1, 1}.InLimmits(std::nanf(""))));
}

TEST(Limits, IntRandomIncludesBothEnds) {
    TestRuntime rt;
    engine::Random::InitState(3);
    // A range of one value must work. If the upper end were left out, 5 to 5 would be empty.
    for (int i = 0; i < 20; ++i) EXPECT_EQ((LimitsInt{5, 5}.Random()), 5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(LimitsInt{1, 3}.Random());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Limits, IntRangesAtTheEndsOfTheIntTypeDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Adding the two ends as ints would overflow here, which is undefined behaviour, so the sum
    // needs a wider type.
    EXPECT_EQ((LimitsInt{kMax, kMax}.Avarage()), float(kMax));
    EXPECT_EQ((LimitsInt{kMin, kMin}.Avarage()), float(kMin));
    // The ends add up to -1, and -1 / 2 cut towards zero is 0.
    EXPECT_EQ((LimitsInt{kMin, kMax}.Avarage()), 0.0f);

    TestRuntime rt;
    engine::Random::InitState(3);
    // Turning the included upper end into an excluded one by adding 1 would overflow an int at
    // this value.
    for (int i = 0; i < 20; ++i) EXPECT_EQ((LimitsInt{kMax, kMax}.Random()), kMax);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(LimitsInt{kMax - 2, kMax}.Random());
    EXPECT_EQ(seen, (std::set<int>{kMax - 2, kMax - 1, kMax}));
    // The whole int range: one draw each, and both halves come out.
    const std::uint64_t before = rt.runtime().random().StateHash();
    bool negative = false, positive = false;
    // The conditional picks which of the two flags is set to true, with zero counted as positive.
    // The range holds 2^32 values, a count that does not fit in 32 bits.
    for (int i = 0; i < 50; ++i) (LimitsInt{kMin, kMax}.Random() < 0 ? negative : positive) = true;
    EXPECT_NE(rt.runtime().random().StateHash(), before);
    EXPECT_TRUE(negative && positive);
}

TEST(Extensions, ClearAtFrameEndClearImmediateAtOnceAndChildrenByComponent) {
    TestRuntime rt;
    SceneObject& container = rt.scene().CreateObject("Container");
    // Each child gets a child of its own, so clearing has to deal with whole subtrees. ChildCount
    // counts direct children only, hence 4 and not 8.
    const auto fill = [&] {
        for (int i = 0; i < 4; ++i) container.CreateChild("Child").CreateChild("Grandchild");
    };
    fill();
    Extensions::Clear(container.transform());
    EXPECT_EQ(container.ChildCount(), 4u) << "still there until the end of the frame";
    rt.Frames(1);
    EXPECT_EQ(container.ChildCount(), 0u);

    fill();
    Extensions::ClearImmediate(container.transform());
    EXPECT_EQ(container.ChildCount(), 0u);

    auto& a = container.CreateChild("A").AddComponent<engine::Image>();
    container.CreateChild("B");
    auto& c = container.CreateChild("C").AddComponent<engine::Image>();
    // The result has one entry per child in child order, with null for B, which has no Image.
    // Callers can therefore match entries to children by index, but must check for null.
    EXPECT_EQ(Extensions::GetAllChildren<engine::Image>(container.transform()),
              (std::vector<engine::Image*>{&a, nullptr, &c}));
}

TEST(Extensions, BoundsEncloseRectAndRenderedSize) {
    const engine::Bounds box = engine::Bounds::FromMinMax({1, 2, 3}, {5, 7, 9});
    // The rectangle is x, y, width and height: 5 - 1 = 4 and 7 - 2 = 5. The depth is dropped.
    EXPECT_EQ(Extensions::ToRect(box), (engine::Rect{1, 2, 4, 5}));

    const engine::Bounds all = Extensions::Encapsulation({box, engine::Bounds::FromMinMax({-1, 0, 0}, {0, 1, 1})});
    EXPECT_EQ(all.Min(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(all.Max(), glm::vec3(5, 7, 9));
    // An empty list has no enclosing box, and it is refused instead of giving a box at the origin.
    EXPECT_THROW(Extensions::Encapsulation({}), std::invalid_argument);

    TestRuntime rt;
    SceneObject& ground = rt.scene().CreateObject("Ground");
    const auto addBox = [](SceneObject& o, glm::vec3 at, glm::vec3 scale) {
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalScale(scale);
        o.AddComponent<engine::MeshFilter>().primitive = engine::PrimitiveType::Box;
        o.AddComponent<engine::MeshRenderer>();
    };
    // The ground spans -0.5 to 0.5 in height. The tower is centred at 1 with a height of 2, so it
    // spans 0 to 2, and together they reach from -0.5 to 2, which is the 2.5 expected below.
    addBox(ground, {0, 0, 0}, {2, 1, 2});
    addBox(ground.CreateChild("Tower"), {0, 1, 0}, {0.5f, 2, 0.5f});
    SceneObject& hidden = ground.CreateChild("Hidden");
    addBox(hidden, {10, 0, 0}, {1, 1, 1});
    // Were the inactive box counted, it would sit at x = 10 * 2 = 20 and stretch the width far
    // beyond 2.
    hidden.SetActive(false);
    // The child's world size is its scale times the parent's.
    const glm::vec3 size = Extensions::GetSize(ground);
    EXPECT_NEAR(size.x, 2.0f, 1e-4f);
    EXPECT_NEAR(size.y, 0.5f + 1.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(size.z, 2.0f, 1e-4f);
    // An object with nothing rendered under it has no size, so the call throws and does not return
    // zero.
    EXPECT_THROW(Extensions::GetSize(rt.scene().CreateObject("Empty")), std::invalid_argument);
}

TEST(Extensions, ButtonLabelIsTheFirstActiveText) {
    TestRuntime rt;
    SceneObject& object = rt.scene().CreateObject("Play");
    auto& button = object.AddComponent<engine::Button>();
    Extensions::SetText(button, "no label: nothing happens");

    SceneObject& off = object.CreateChild("Off");
    auto& hiddenLabel = off.AddComponent<engine::Text>();
    // This label comes first in child order, so it would be chosen if inactive objects were not
    // skipped. The label that is expected lies two levels down, so the search has to go deeper
    // than the direct children.
    off.SetActive(false);
    auto& label = object.CreateChild("Icon").CreateChild("Label").AddComponent<engine::Text>();
    Extensions::SetText(button, "Играть");
    Extensions::SetTextColor(button, {1, 0, 0, 1});
    EXPECT_EQ(label.text(), "Играть");
    EXPECT_EQ(label.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(hiddenLabel.text(), "");
}

TEST(Extensions, ExplosionForcePushesWithLinearFalloffAndPullsBeyondTheRadius) {
    struct Case {
        const char* name;
        float x;  // body position on the x axis; the explosion is at the origin
        bool uplift;
        glm::vec2 expected;  // force, newtons
    };
    constexpr float force = 100.0f, radius = 4.0f, modifier = 1.0f;
    // The force is 100 * (1 - distance / 4) away from the explosion: 50 at distance 2 and -100 at
    // 8, where the sign turns it into a pull. At the centre there is no direction, and the result
    // must be zero rather than NaN. The uplift adds 100 * (1 - 1 / 4) = 75 upwards, whatever the
    // distance.
    for (const Case& c : {Case{"half radius", 2.0f, false, {50, 0}}, Case{"twice radius", 8.0f, false, {-100, 0}},
                          Case{"at the centre", 0.0f, false, {0, 0}},
                          Case{"uplift anywhere", 8.0f, true, {-100, force * (1 - modifier / radius)}}}) {
        SCOPED_TRACE(c.name);
        TestRuntime rt;
        // Without gravity the push is the only source of velocity.
        engine::Physics2DWorld::Of(rt.runtime()).SetGravity({0, 0});
        SceneObject& o = rt.scene().CreateObject("Crate");
        o.transform().SetPosition({c.x, 0, 0});
        o.AddComponent<engine::PolygonCollider2D>().paths.push_back(
            {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
        auto& body = o.AddComponent<engine::Body2D>();
        body.mass = 2.0f;
        rt.Frames(1);
        if (c.uplift) Extensions::AddExplosionForce(body, force, {0, 0, 0}, radius, modifier);
        else
            Extensions::AddExplosionForce(body, force, {0, 0, 0}, radius);
        rt.Frames(1);
        // One physics step of a continuous force: dv = F / m * dt.
        const glm::vec2 expectedVelocity = c.expected / body.mass * engine::Time::FixedDeltaTime();
        EXPECT_NEAR(body.Velocity().x, expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, expectedVelocity.y, 1e-4f);
    }
}

TEST(InputUtils, PointerUnderUiAsksTheMouseAndEveryTouch) {
    TestRuntime rt;
    engine::ScriptedInput input;
    engine::InputSystem::Of(rt.runtime()).SetSource(&input);
    engine::InputSystem::Of(rt.runtime()).state().screenSize = {720, 1280};
    SceneObject& root = rt.scene().CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    // At constant pixel size one canvas unit is one pixel, so the panel's position can be compared
    // directly with the pointer positions below.
    canvas.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas.UpdateLayout({720, 1280});
    auto& panel = root.CreateChild("Panel").AddComponent<engine::RectTransform>();
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetSizeDelta({200, 200});
    panel.SetAnchoredPosition({600, 1100});
    panel.sceneObject().AddComponent<engine::Image>();

    rt.Frames(1);
    EXPECT_FALSE(InputUtils::IsPointerUnderUI());
    // The first touch misses the panel and the second hits it, so an answer taken from the first
    // touch alone would be wrong. Both are entered for the current frame count and take effect in
    // the step that follows.
    input.PointerDown(engine::Time::FrameCount(), {100, 300}, 0);   // empty screen
    input.PointerDown(engine::Time::FrameCount(), {600, 1100}, 1);  // over the panel
    rt.Frames(1);
    EXPECT_TRUE(InputUtils::IsPointerUnderUI());
}

TEST(Utils, UnixSecondsIsTheWallClock) {
    const auto before = static_cast<std::int32_t>(std::time(nullptr));
    const std::int32_t now = Utils::GetUnixSeconds();
    EXPECT_GE(now, before);
    // The two seconds allow for the clock moving on between the calls, as both values are whole
    // seconds.
    EXPECT_LE(now, before + 2);
}

}  // namespace
}  // namespace base_module
