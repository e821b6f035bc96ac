/*
 * Checks that animator controllers load from JSON, and that a bad file is refused with text naming
 * the file, the JSON path and the mistake. Each test registers the engine types, writes its files
 * to a test asset root, and only then loads them through the AssetDatabase of a runtime over that
 * root. A table holds one broken controller per row for the first test. The later tests load a
 * template that names a controller: a bad one must stop the build, and a good one is shared by all
 * instances while each Animator keeps its own state.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "tests/engine/animation/AnimatorFixture.h"
#include "tests/engine/render/AssetFiles.h"
#include "tests/support/FailureText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

// `what` only labels the trace. `where` and `message` are searched for separately in the error, so
// the wording between them may change without breaking a case.
struct BadCase {
    const char* what;
    const char* json;
    const char* where;    ///< JSON path the message must name
    const char* message;  ///< and a fragment of what it says
};

// Each file has one mistake; the states are always Idle and Run unless the case says.
const BadCase kBadCases[] = {
    {"transition to a missing state",
     R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true}]})",
     "/transitions/0/to", "no state named 'Run'"},
    {"transition from a missing state",
     R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Walk", "to": "Idle", "hasExitTime": true}]})",
     "/transitions/0/from", "no state named 'Walk'"},
    {"missing default state", R"({"defaultState": "Run", "states": [{"name": "Idle"}]})", "/defaultState",
     "no state named 'Run'"},
    {"no states", R"({"states": []})", "/states", "at least one state"},
    {"duplicate state", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})", "/states/1/name", "declared twice"},
    {"zero length", R"({"states": [{"name": "Idle", "length": 0}]})", "/states/0/length", "at least 0.001"},
    {"length below a millisecond",
     R"({"states": [{"name": "Idle", "length": 1e-30, "loop": true, "events": [{"time": 0.5, "operation": "Hit"}]}]})",
     "/states/0/length", "at least 0.001"},
    {"event time past the end", R"({"states": [{"name": "Idle", "events": [{"time": 1.5, "operation": "Hit"}]}]})",
     "/states/0/events/0/time", "0 to 1"},
    {"condition on a missing parameter",
     R"({"states": [{"name": "Idle"}], "transitions": [{"from": "AnyState", "to": "Idle",
        "conditions": [{"parameter": "jump"}]}]})",
     "/transitions/0/conditions/0/parameter", "no parameter named 'jump'"},
    {"trigger tested with IfNot",
     R"({"parameters": [{"name": "hit", "type": "Trigger"}], "states": [{"name": "Idle"}],
        "transitions": [{"from": "AnyState", "to": "Idle", "conditions": [{"parameter": "hit", "mode": "IfNot"}]}]})",
     "/transitions/0/conditions/0/mode", "trigger parameter 'hit'"},
    {"transition that would fire every frame",
     R"({"states": [{"name": "Idle"}, {"name": "Run"}], "transitions": [{"from": "Idle", "to": "Run"}]})",
     "/transitions/0/conditions", "needs hasExitTime"},
    {"speed parameter that is not a float",
     R"({"parameters": [{"name": "fast", "type": "Bool"}], "states": [{"name": "Idle", "speedParameter": "fast"}]})",
     "/states/0/speedParameter", "must be a float"},
    {"unknown field of a state", R"({"states": [{"name": "Idle", "lenght": 1}]})", "/states/0/lenght",
     "unknown field 'lenght'"},
    {"unknown top-level field", R"({"states": [{"name": "Idle"}], "layers": []})", "/layers", "unknown field 'layers'"},
    {"unknown parameter type", R"({"parameters": [{"name": "x", "type": "Int"}], "states": [{"name": "Idle"}]})",
     "/parameters/0/type", "'Int' is not a value"},
    {"number that overflows a double", R"({"states": [{"name": "Idle", "length": 1e400}]})", "/states/0/length",
     "broken JSON at byte"},
    {"number beyond a float", R"({"states": [{"name": "Idle", "length": 1e300}]})", "/states/0/length",
     "beyond the range of a 32-bit float"},
};

}  // namespace

// For the event at 1.5, for example, the error must contain "animators/Bad.json",
// "/states/0/events/0/time" and "0 to 1".
TEST(AnimatorController, BadFilesFailNamingFileAndField) {
    engine::RegisterEngineTypes();
    for (const auto& c : kBadCases) {
        SCOPED_TRACE(c.what);
        // Every case writes the same file name, so each gets its own files and runtime; otherwise
        // an earlier result could be served again. Declared before rt, the files also outlive the
        // runtime that reads them.
        AssetFiles files;
        files.Write("animators/Bad.json", c.json);
        TestRuntime rt(files.Config());
        // Assets are named without their extension, while the error has to show the real file
        // name.
        auto controller = AssetDatabase::Of(rt.runtime()).Load<AnimatorController>("animators/Bad");
        EXPECT_FALSE(controller);
        const std::string error = FailureText(controller);
        EXPECT_NE(error.find("animators/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimatorController, NotJsonOrMissingFileFails) {
    engine::RegisterEngineTypes();
    AssetFiles files;
    // The text ends where the first array element should start, which is why the expected path is
    // /states/0 and not /states.
    files.Write("animators/Broken.json", R"({"states": [)");
    TestRuntime rt(files.Config());
    auto& assets = AssetDatabase::Of(rt.runtime());
    const auto broken = assets.Load<AnimatorController>("animators/Broken");
    EXPECT_FALSE(broken);
    EXPECT_NE(FailureText(broken).find("animators/Broken.json: /states/0: broken JSON at byte"), std::string::npos)
        << FailureText(broken);
    // With no file there is no JSON path to report, so only the asked-for name is checked.
    const auto nowhere = assets.Load<AnimatorController>("animators/Nowhere");
    EXPECT_FALSE(nowhere);
    EXPECT_NE(FailureText(nowhere).find("animators/Nowhere"), std::string::npos) << FailureText(nowhere);
}

// The template itself is well formed; its only fault lies in the controller it names, whose
// transition leads to a state that does not exist.
TEST(AnimatorController, TemplateWithABadControllerIsNotBuilt) {
    engine::RegisterEngineTypes();
    AssetFiles files;
    files.Write(
        "animators/Bad.json",
        R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true}]})");
    files.Write("templates/Wolf.json",
                R"({"name": "Wolf", "components": [{"type": "Animator", "controller": "animators/Bad"}]})");
    TestRuntime rt(files.Config());
    auto& assets = AssetDatabase::Of(rt.runtime());
    auto wolf = assets.LoadTemplate("templates/Wolf");
    // Either step may refuse the template. A load failure is passed on as the build's failure, so
    // the checks below hold whichever step reports it.
    const auto built = wolf ? assets.Build(**wolf) : Failure(wolf.error());
    EXPECT_FALSE(built);
    const std::string error = FailureText(built);
    // The text must lead from the outside in: the template and its field first, then the
    // controller file, the path in it and the mistake. Each part is looked up alone, so their
    // order is not checked.
    for (const char* part : {"templates/Wolf.json", "/components/0/controller", "animators/Bad.json",
                             "/transitions/0/to", "no state named 'Run'"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
}

// Two objects from one template must point to the same controller, yet move through its states
// independently.
TEST(AnimatorController, TemplateFieldSetsTheSharedController) {
    engine::RegisterEngineTypes();
    AssetFiles files;
    files.Write("animators/Enemy.json", kEnemyController);
    files.Write("templates/Wolf.json", R"({"name": "Wolf", "children": [{"name": "model"}],
        "components": [{"type": "Animator", "controller": "animators/Enemy", "speed": 2}]})");
    TestRuntime rt(files.Config());
    auto& assets = AssetDatabase::Of(rt.runtime());
    auto wolf = assets.LoadTemplate("templates/Wolf");
    ASSERT_TRUE(wolf) << wolf.error();
    SceneObject* a = Instantiate(**wolf, rt.scene());
    SceneObject* b = Instantiate(**wolf, rt.scene());
    // Both pointers are dereferenced below, so a failed Instantiate has to end the test here.
    ASSERT_TRUE(a && b);
    auto* animatorA = a->GetComponent<Animator>();
    auto* animatorB = b->GetComponent<Animator>();
    ASSERT_TRUE(animatorA && animatorA->controller);
    EXPECT_EQ(animatorA->controller, animatorB->controller);  // one asset, shared
    // Idle, Walk, Attack and Die; Idle is the file's defaultState, so the Animator starts in it
    // before any frame has run.
    EXPECT_EQ(animatorA->controller->states.size(), 4u);
    EXPECT_EQ(animatorA->CurrentStateName(), "Idle");
    // Set on the first animator only. The next frame takes its Idle to Walk transition, while the
    // second stays in Idle: parameters and current state belong to the Animator, not to the shared
    // controller.
    animatorA->SetBool("is_moving", true);
    rt.Frames(1);
    EXPECT_EQ(animatorA->CurrentStateName(), "Walk");
    EXPECT_EQ(animatorB->CurrentStateName(), "Idle");
}
