/*
 * Drives scene loads and unloads through named builders and checks when they take effect and in
 * what order others hear of it. LoadScene and UnloadScene only queue their work, which the next
 * stepped frame carries out, while LoadSceneNow completes before it returns. The fixture keeps two
 * records: the journal holds the moments received by probes on the built objects, and the notes
 * hold the manager's own notifications. Tests compare both with the order expected.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

namespace {

struct Fixture {
    Journal journal;  // outlives the runtime, whose teardown still notes moments
    std::vector<std::string> notes;
    TestRuntime rt;
    SceneManager& scenes = rt.scenes();

    Fixture() {
        for (const char* name : {"Main", "Level-1"}) {
            // The name is captured as a pointer, which stays valid because it points to a string
            // literal. The fixture is captured by address, so it must not be moved.
            scenes.RegisterBuilder(name, [this, name](Scene& scene) -> Result<> {
                scene.AddRoot(ProbedObject(std::string(name) + "Root", journal));
                return {};
            });
        }
        // Adds an object before it fails, so that the failure test has something half built that
        // must be thrown away.
        scenes.RegisterBuilder("Broken", [this](Scene& scene) -> Result<> {
            scene.AddRoot(ProbedObject("half", journal));
            return Failure("broken on purpose");
        });
        // Subscribed before anything a test adds, so a note is expected to be in place before a
        // later subscriber acts on the same notification.
        scenes.onSceneLoaded.Subscribe([this](Scene& s) { notes.push_back("loaded " + s.name()); });
        scenes.onSceneUnloaded.Subscribe([this](const std::string& n) { notes.push_back("unloaded " + n); });
        scenes.onSceneLoadFailed.Subscribe(
            [this](const std::string& n, const std::string&) { notes.push_back("failed " + n); });
    }
};

}  // namespace

TEST(SceneManager, AdditiveLoadCompletesAtTheStartOfALaterFrame) {
    Fixture f;
    f.scenes.LoadScene("Main");
    f.scenes.LoadScene("Level-1");
    EXPECT_TRUE(f.notes.empty());
    // Nothing has been built yet: both loads wait for the frame and then complete in the order
    // they were asked for.
    EXPECT_EQ(f.scenes.GetScene("Main"), nullptr);
    f.rt.Frames(1);
    EXPECT_THAT(f.notes, ElementsAre("loaded Main", "loaded Level-1"));
    ASSERT_NE(f.scenes.GetScene("Level-1"), nullptr);
    // Objects are created before the notification, and start in that same frame.
    EXPECT_THAT(f.journal,
                ElementsAre("MainRoot.OnCreate", "MainRoot.OnEnable", "Level-1Root.OnCreate", "Level-1Root.OnEnable",
                            "MainRoot.OnStart", "Level-1Root.OnStart", "MainRoot.OnUpdate", "Level-1Root.OnUpdate"));
}

TEST(SceneManager, UnloadTearsDownThenNotifies) {
    Fixture f;
    ASSERT_TRUE(f.scenes.LoadSceneNow("Main"));
    ASSERT_TRUE(f.scenes.LoadSceneNow("Level-1"));
    // Both records are emptied so that the loading moments do not mix with those of the unload.
    f.journal.clear();
    f.notes.clear();
    f.scenes.UnloadScene("Level-1");
    f.rt.Frames(1);
    EXPECT_THAT(f.notes, ElementsAre("unloaded Level-1"));
    EXPECT_EQ(f.scenes.GetScene("Level-1"), nullptr);
    EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "Level-1Root.OnDestroy"), f.journal.end());
    // The scene that was not unloaded must keep its object, so teardown has to be limited to the
    // one named.
    EXPECT_EQ(std::find(f.journal.begin(), f.journal.end(), "MainRoot.OnDestroy"), f.journal.end());
}

// Asks for a scene again from inside the notification that it has gone. The name must be free by
// then, and the new request must not be lost. The second frame gives that queued load time to
// complete, and a count of 1 shows that no old copy stayed behind.
TEST(SceneManager, ReloadingFromTheUnloadedNotification) {
    Fixture f;
    ASSERT_TRUE(f.scenes.LoadSceneNow("Level-1"));
    f.scenes.onSceneUnloaded.Subscribe([&](const std::string& name) { f.scenes.LoadScene(name); });
    f.scenes.UnloadScene("Level-1");
    f.rt.Frames(2);
    EXPECT_THAT(f.notes, ElementsAre("loaded Level-1", "unloaded Level-1", "loaded Level-1"));
    EXPECT_EQ(f.scenes.SceneCount(), 1u);
}

TEST(SceneManager, PersistentObjectsSurviveASingleLoad) {
    Fixture f;
    ASSERT_TRUE(f.scenes.LoadSceneNow("Main"));
    SceneObject& kept = f.scenes.GetScene("Main")->CreateObject("Pool");
    Ref<SceneObject> keptRef = &kept;
    // Must come before the single load, which removes the scene the object was created in. The
    // object ends up in the persistent scene, still active.
    KeepAcrossLoads(kept);
    f.scenes.LoadScene("Level-1", SceneManager::Mode::Single);
    f.rt.Frames(1);
    EXPECT_EQ(f.scenes.GetScene("Main"), nullptr);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->activeInHierarchy());
    EXPECT_EQ(keptRef->scene(), &f.scenes.Persistent());
}

TEST(SceneManager, FailedLoadLeavesNothingAndRunsNoMoment) {
    Fixture f;
    ScopedLogCapture log;
    f.scenes.LoadScene("Broken");
    f.scenes.LoadScene("Missing");
    f.rt.Frames(1);
    EXPECT_THAT(f.notes, ElementsAre("failed Broken", "failed Missing"));
    // The half-built object carried a probe tied to this journal, so an empty journal means it got
    // neither OnCreate nor OnDestroy.
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.scenes.SceneCount(), 0u);
    EXPECT_TRUE(log.Contains("broken on purpose", LogLevel::Error));
    // No builder was registered under this name. Such a load fails through the same notification
    // as a builder's own error, with a log line that names the scene.
    EXPECT_TRUE(log.Contains("no scene named 'Missing'", LogLevel::Error));
}
