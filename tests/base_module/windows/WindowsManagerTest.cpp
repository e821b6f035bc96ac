/*
 * Checks how a window manager keeps its stack of open windows, queues popups and answers the back
 * key. Each test builds a Fixture, which writes window templates and a scene to a temporary asset
 * root, loads the scene and takes the manager that the load made current. The tests open and close
 * windows by id and read the stack back as a list of ids, bottom first. A closed window leaves the
 * stack at once, but tests run a frame before they expect its object to be gone.
 */
#include "base_module/RegisterBaseModuleTypes.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace base_module;
using namespace engine;
using namespace engine::testing;

namespace {

// Unscoped over int, so the names pass straight to OpenWindow and compare with the ids from
// Stack(). None is 0, which stays free for the template that writes no id.
enum : int { A = 10, B = 11, C = 12, P1 = 20, P2 = 21, Dup = 30 };

// A manager over window templates written to the test's own asset root:
// A and B stay in the stack, C does not, P1 and P2 are popups.
struct Fixture {
    // Must stay above rt: rt is built from root.path(), and members die in reverse order, so the
    // directory outlives the runtime.
    TempDir root;
    TestRuntime rt{{.assetRoot = root.path()}};
    ScriptedInput input;
    WindowsManager* manager = nullptr;

    /// `extra`: more window templates (name, file text), listed after the others.
    explicit Fixture(bool canExit = false, bool duplicate = false,
                     const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        // Has to come before the load, which looks up "WindowsManager" and "Window" by name.
        base_module::RegisterBaseModuleTypes();
        WriteWindow("A", A, false, true);
        WriteWindow("B", B, false, true);
        WriteWindow("C", C, false, false);
        WriteWindow("P1", P1, true, true);
        WriteWindow("P2", P2, true, true);
        // The file is named Dup but carries A's id, 10. It is always written, yet the manager
        // meets it only when `duplicate` puts it in the list.
        WriteWindow("Dup", A, false, true);
        // The array stays open here so that further paths can be appended; the bracket added after
        // the loop closes it.
        std::string list = R"(["windows/A", "windows/B", "windows/C", "windows/P1", "windows/P2")";
        if (duplicate) list += R"(, "windows/Dup")";
        for (const auto& [name, text] : extra) {
            Write("windows/" + name + ".json", text);
            list += ", \"windows/" + name + "\"";
        }
        list += "]";
        Write("scenes/Main.json", R"({"objects": [{"name": "Windows", "components": [{"type": "WindowsManager",
              "canExit": )" + std::string(canExit ? "true" : "false") +
                                      R"(, "windows": )" + list + "}]}]}");
        engine::InputSystem::Of(rt.runtime()).SetSource(&input);
        // EXPECT, not ASSERT: the ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(rt.scenes().LoadSceneNow("Main"));
        manager = WindowsManager::Current();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = root.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The name serves as both file name and object name. For C this writes id 12 with isPopup and
    // stayInStack both false.
    void WriteWindow(const std::string& name, int id, bool popup, bool stay) {
        Write("windows/" + name + ".json", R"({"name": ")" + name + R"(", "components": [{"type": "Window", "id": )" +
                                               std::to_string(id) + R"(, "isPopup": )" + (popup ? "true" : "false") +
                                               R"(, "stayInStack": )" + (stay ? "true" : "false") + "}]}");
    }
    // Lists ids from the bottom up: A opened first and B over it give {10, 11}.
    std::vector<int> Stack() const {
        std::vector<int> ids;
        for (Window* w : manager->OpenWindows().Items()) ids.push_back(w->id);
        return ids;
    }
    // The press only takes effect in the frame run after it. That frame also completes the
    // destruction of a window the press closed.
    void PressBack() {
        input.BackKey(rt.runtime().time().frameCount);
        rt.Frames(1);
    }
};

}  // namespace

// The last window stays open in both cases; canExit decides only whether a quit is requested.
TEST(WindowsManager, BackKeyOnTheLastWindowQuitsOnlyWhereAllowed) {
    for (bool canExit : {false, true}) {
        SCOPED_TRACE(canExit);
        Fixture f(canExit);
        f.manager->OpenWindow(A);
        f.PressBack();
        EXPECT_EQ(f.rt.runtime().quitRequested(), canExit);
        EXPECT_EQ(f.Stack(), std::vector<int>{A});
    }
}

TEST(WindowsManager, FullWindowOverOneThatStaysHidesItAndBackRestoresIt) {
    Fixture f;
    Window* a = f.manager->OpenWindow(A);
    // A Ref turns empty when its window is destroyed, so it can still be tested after the close. A
    // raw pointer would dangle.
    Ref<Window> b = f.manager->OpenWindow(B);
    EXPECT_FALSE(a->Active());
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, B}));
    f.PressBack();
    EXPECT_FALSE(b);  // closed and destroyed
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(f.Stack(), std::vector<int>{A});
}

// C is written with stayInStack false, so opening B removes it instead of hiding it: {10, 12}
// becomes {10, 11}.
TEST(WindowsManager, FullWindowOverOneThatDoesNotStayClosesIt) {
    Fixture f;
    Window* a = f.manager->OpenWindow(A);
    Ref<Window> c = f.manager->OpenWindow(C);
    f.manager->OpenWindow(B);
    f.rt.Frames(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, B}));
    EXPECT_TRUE(a->Active());  // reactivated when C closed, and left so under B
}

TEST(WindowsManager, PopupsQueueAndTheWindowBelowStaysActive) {
    Fixture f;
    Window* a = f.manager->OpenWindow(A);
    f.manager->OpenWindow(P1);
    // Null means queued here, not failed: an unknown id throws instead.
    EXPECT_EQ(f.manager->OpenWindow(P2), nullptr);
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, P1}));
    EXPECT_TRUE(a->Active());
    f.manager->CloseWindow(P1);
    // No frame runs in between, so the queued popup opens within CloseWindow itself.
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, P2}));
    EXPECT_TRUE(a->Active());
}

TEST(WindowsManager, ClosingAWindowUnderAPopupShowsTheFullWindowBelow) {
    Fixture f;
    Window* a = f.manager->OpenWindow(A);
    Ref<Window> b = f.manager->OpenWindow(B);
    f.manager->OpenWindow(P1);
    EXPECT_FALSE(a->Active());
    // B lies in the middle of {10, 11, 20}. Taking it out must leave the popup on top and show A,
    // which B had hidden.
    f.manager->CloseWindow(B);
    f.rt.Frames(1);
    EXPECT_FALSE(b);
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, P1}));
    EXPECT_TRUE(a->Active());
    f.manager->CloseWindow(999);  // no such window: nothing happens
    EXPECT_EQ(f.Stack(), (std::vector<int>{A, P1}));
}

TEST(WindowsManager, TwoOpenWindowsWithOneIdActOnTheLowerOne) {
    Fixture f;
    Window* lower = f.manager->OpenWindow(A);
    f.manager->OpenWindow(B);
    // Opening an id that is already in the stack adds another window, giving {10, 11, 10}.
    Window* upper = f.manager->OpenWindow(A);
    EXPECT_EQ(f.manager->GetOpennedWindow(A), lower);
    f.manager->CloseWindow(A);
    EXPECT_EQ(f.Stack(), (std::vector<int>{B, A}));
    EXPECT_EQ(f.manager->OpenWindows().Peek(), upper);
}

TEST(WindowsManager, UnknownOrDuplicateIdsFailWithTheMessage) {
    {
        // The block ends this runtime and its manager before the next fixture starts; Current()
        // takes no runtime, so two managers alive together would compete for it.
        Fixture f;
        f.manager->OpenWindow(A);
        try {
            f.manager->OpenWindow(77);
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Window with id 77 not assign in windows manager");
        }
        EXPECT_EQ(f.Stack(), std::vector<int>{A});
    }
    // Must exist before the fixture, because the duplicate is reported while the constructor loads
    // the scene.
    ScopedLogCapture log;
    Fixture dup(false, true);
    EXPECT_TRUE(log.Contains("two window templates have the id 10", LogLevel::Error));
    // B's own id is unique, yet it cannot be opened either: one duplicate makes every lookup here
    // fail.
    EXPECT_THROW(dup.manager->OpenWindow(B), std::runtime_error);
}

TEST(WindowsManager, ASecondManagerDestroysItself) {
    Fixture f;
    auto& second = f.rt.scene().CreateObject("Second").AddComponent<WindowsManager>();
    // Watches the object through its destruction; `second` itself must not be used after the
    // frame.
    Ref<SceneObject> secondObject = &second.sceneObject();
    f.rt.Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(WindowsManager::Current(), f.manager);
}

// The registry reads each template's id and popup flag from its authored values (the
// class's defaults where none is written) instead of building a copy of it.
TEST(WindowsManager, RegistryTakesTheWindowsAuthoredOrDefaultKey) {
    ScopedLogCapture log;
    Fixture f(false, false,
              {{"Defaults", R"({"name": "Defaults", "components": [{"type": "Window"}]})"},
               {"Plain", R"({"name": "Plain"})"}});
    // Plain has no Window component. Unlike a duplicate id, this is only logged, and the other
    // windows still open.
    EXPECT_TRUE(log.Contains("'windows/Plain.json' is not a window template", LogLevel::Error));
    Window* defaults = f.manager->OpenWindow(0);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->sceneObject().name(), "Defaults");
    ASSERT_NE(f.manager->OpenWindow(P1), nullptr);
    EXPECT_EQ(f.manager->OpenWindow(P2), nullptr) << "queued: a popup over a popup";
}
