// The objects pool: set-up, growth on demand, first-in-first-out reuse, the two spawn
// orders, the refusals, and copies that outlive scene loads.
#include "base_module/RegisterBaseModuleTypes.h"
#include "base_module/pool/ObjectsPool.h"
#include "base_module/pool/PoolObject.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

namespace base_module {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::ScopedLogCapture;
using engine::testing::TestRuntime;

// Remembers where its object stood when it was enabled: tells the spawn orders apart.
class EnableProbe : public engine::ComponentOf<EnableProbe> {
public:
    // Starts at a position that no test spawns to, so a probe that was never enabled cannot pass
    // for one enabled at the origin or at the target.
    glm::vec3 positionAtEnable{-1.0f};
    int enables = 0;
    void OnEnable() override {
        positionAtEnable = transform().Position();
        ++enables;
    }
};
// Never part of the probe template, so asking a copy for it must fail.
class Missing : public engine::ComponentOf<Missing> {};

// Builds in memory what a template file would hold. The type name in the component list must match
// the name under which the probe is registered, so registration has to come before copies are
// made.
std::shared_ptr<const engine::Template> ProbeTemplate() {
    auto t = std::make_shared<engine::Template>();
    t->path = "test/Probe";
    t->root = {{"name", "Probe"}, {"components", {{{"type", "EnableProbe"}}}}};
    return t;
}

struct PoolFixture {
    TestRuntime rt;
    ObjectsPool* pool = nullptr;

    explicit PoolFixture(const std::vector<std::pair<int, int>>& idsAndSizes) {
        engine::TypeRegistry::Global().Component<EnableProbe>("EnableProbe");
        base_module::RegisterBaseModuleTypes();
        // Detached, so the table is filled before creation, as a scene file would fill it.
        auto owned = std::make_unique<SceneObject>("Pool");
        // The pointer stays valid after the move below, because only ownership of the object
        // passes to the scene, not its address.
        pool = &owned->AddComponent<ObjectsPool>();
        for (auto [id, size] : idsAndSizes) pool->Pools.push_back({id, ProbeTemplate(), size});
        // Entering the scene creates the pool, which reads the table at this point. Records added
        // later would miss the set-up.
        rt.scene().AddRoot(std::move(owned));
    }
    // Counts all children of the container, both waiting and handed out, whereas WaitingCount
    // covers only the queue. The id must have a container.
    std::size_t Copies(int id) const { return pool->Container(id)->ChildCount(); }
};

TEST(Pool, CreationBuildsContainersWithInactiveCopiesInThePersistentScene) {
    PoolFixture f({{0, 3}, {3, 0}});
    EXPECT_EQ(ObjectsPool::Current(), f.pool);
    // The object was added to the test scene, so creation itself must have moved it to the
    // persistent one.
    EXPECT_EQ(f.pool->sceneObject().scene(), &f.rt.scenes().Persistent());
    ASSERT_NE(f.pool->Container(0), nullptr);
    ASSERT_NE(f.pool->Container(3), nullptr);
    EXPECT_EQ(f.pool->Container(0)->sceneObject().name(), "0 pool");
    EXPECT_EQ(f.pool->Container(3)->sceneObject().name(), "3 pool");
    EXPECT_EQ(f.pool->Container(0)->Parent(), &f.pool->transform());
    ASSERT_EQ(f.Copies(0), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& copy = f.pool->Container(0)->Child(i).sceneObject();
        EXPECT_FALSE(copy.activeSelf());
        ASSERT_NE(copy.GetComponent<PoolObject>(), nullptr);
        EXPECT_EQ(copy.GetComponent<PoolObject>()->poolId, 0);
        EXPECT_TRUE(copy.GetComponent<PoolObject>()->inPool);
    }
    EXPECT_EQ(f.Copies(3), 0u);
    EXPECT_EQ(f.pool->WaitingCount(0), 3u);
}

TEST(Pool, GrowsOneCopyPerSpawnFromAnEmptyQueue) {
    PoolFixture f({{3, 0}});
    // Size 0 means an empty queue from the start, so this call has to make the copy it hands out.
    SceneObject* first = f.pool->SpawnObject(3, {1, 0, 2}, {0, 90, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.Copies(3), 1u);
    EXPECT_EQ(f.pool->WaitingCount(3), 0u);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(first->GetComponent<PoolObject>()->inPool);
    EXPECT_EQ(first->transform().Parent(), f.pool->Container(3));  // handed out, still under its container
    SceneObject* second = f.pool->SpawnObject(3, {0, 0, 0}, {0, 0, 0});
    EXPECT_NE(second, first);
    EXPECT_EQ(f.Copies(3), 2u);
}

// The queue starts as a, b, c. Spawning twice takes a and b, returning a puts it behind c, and so
// the next two spawns give c and then a. A last-in-first-out pool would give a straight back.
TEST(Pool, ReusesCopiesFirstReturnedFirstOut) {
    PoolFixture f({{0, 3}});
    SceneObject* a = &f.pool->Container(0)->Child(0).sceneObject();
    SceneObject* b = &f.pool->Container(0)->Child(1).sceneObject();
    SceneObject* c = &f.pool->Container(0)->Child(2).sceneObject();
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), a);
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), b);
    f.pool->ReturnToPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<PoolObject>()->inPool);
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), c);
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), a);
    EXPECT_EQ(f.Copies(0), 3u);  // nothing grown while copies were waiting
}

// Low memory drops waiting copies grown beyond the authored size; copies handed out
// and the authored ones stay, and spawning grows again afterwards.
TEST(Pool, LowMemoryDropsSpareWaitingCopiesDownToTheAuthoredSize) {
    PoolFixture f({{0, 2}, {1, 1}});
    std::vector<SceneObject*> out;
    out.reserve(5);
    // The first two spawns use the authored copies and the next three each grow the pool, which
    // gives 5 copies in all.
    for (int i = 0; i < 5; ++i) out.push_back(f.pool->SpawnObject(0, {}, {}));
    for (int i = 0; i < 4; ++i) f.pool->ReturnToPool(out[i]);  // 5 copies: 4 waiting, 1 out
    // Three of the four waiting copies go, because the total then reaches the authored size: 5 - 3
    // = 2, one waiting and one still out. The copy that is out counts towards that size.
    f.rt.runtime().NotifyLowMemory();
    f.rt.Frames(1);  // destruction lands at the end of the frame
    EXPECT_EQ(f.Copies(0), 2u);
    EXPECT_EQ(f.pool->WaitingCount(0), 1u);
    EXPECT_TRUE(out[4]->activeSelf());
    EXPECT_EQ(f.Copies(1), 1u);  // never grown: nothing to drop
    // The first spawn takes the one waiting copy and the other two grow the pool, so 2 copies
    // become 4.
    for (int i = 0; i < 3; ++i) EXPECT_NE(f.pool->SpawnObject(0, {}, {}), nullptr);
    EXPECT_EQ(f.Copies(0), 4u);
}

TEST(Pool, TypedSpawnActivatesThenPlacesThePlainOnePlacesThenActivates) {
    PoolFixture f({{0, 2}});
    const glm::vec3 where{4, 0, -2};
    // The typed spawn enables the copy first and moves it afterwards, so OnEnable sees the waiting
    // position, not the target. Code in OnEnable that relies on the spawn position works only with
    // the plain spawn.
    EnableProbe* typed = f.pool->SpawnObject<EnableProbe>(0, where, {0, 90, 0});
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->positionAtEnable, glm::vec3(0.0f));  // enabled where it waited
    EXPECT_NEAR(glm::distance(typed->transform().Position(), where), 0.0f, 1e-5f);
    // A turn of 90 degrees about the vertical axis makes the copy face along +X, which shows that
    // the angles are given in degrees.
    EXPECT_NEAR(glm::distance(typed->transform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Takes the second copy, since the first is still out, so its probe has recorded nothing from
    // the typed spawn.
    SceneObject* plain = f.pool->SpawnObject(0, where, {0, 0, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(glm::distance(plain->GetComponent<EnableProbe>()->positionAtEnable, where), 0.0f, 1e-5f);
}

TEST(Pool, RefusesWhatItDidNotHandOut) {
    PoolFixture f({{0, 1}});
    SceneObject* copy = f.pool->SpawnObject(0, {}, {});
    ASSERT_NE(copy, nullptr);
    f.pool->ReturnToPool(copy);
    {
        ScopedLogCapture log;
        // The copy is already marked as in the pool, so it is refused with the same warning as a
        // foreign object. Queued twice, it would be handed to two callers at once.
        f.pool->ReturnToPool(copy);  // a second return
        EXPECT_TRUE(log.Contains("Can`t return non PoolObject to pool", LogLevel::Warning));
    }
    EXPECT_EQ(f.pool->WaitingCount(0), 1u);
    {
        ScopedLogCapture log;
        SceneObject& stranger = f.rt.scene().CreateObject("Stranger");
        f.pool->ReturnToPool(&stranger);
        EXPECT_TRUE(log.Contains("Can`t return non PoolObject to pool", LogLevel::Warning));
        // A refused object is left untouched, so it must not have been switched off on the way.
        EXPECT_TRUE(stranger.activeSelf());
        // Removes the warning about the stranger, so that the empty log below speaks for the null
        // call alone.
        log.Clear();
        f.pool->ReturnToPool(nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(Pool, IdWithoutAPoolGivesNothingAndNamesTheId) {
    PoolFixture f({{0, 1}});
    ScopedLogCapture log;
    EXPECT_EQ(f.pool->SpawnObject(7, {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Problem with spawn object. Pool with type 7 not inited", LogLevel::Error));
    // The typed spawn reports an unknown id the same way, and a negative id is treated like any
    // other that has no pool.
    EXPECT_EQ(f.pool->SpawnObject<EnableProbe>(-2, {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Pool with type -2 not inited", LogLevel::Error));
    EXPECT_EQ(f.pool->sceneObject().ChildCount(), 1u);  // only the container of id 0
    EXPECT_EQ(f.Copies(0), 1u);
}

TEST(Pool, TypedSpawnOfAMissingComponentStrandsThatCopy) {
    PoolFixture f({{0, 2}});
    SceneObject* first = &f.pool->Container(0)->Child(0).sceneObject();
    // The copy leaves the queue before the component is looked for. When that fails it stays
    // inactive and marked as in the pool, yet no longer waits anywhere, so it can neither be
    // spawned nor returned.
    EXPECT_EQ(f.pool->SpawnObject<Missing>(0, {5, 0, 5}, {}), nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(first->GetComponent<PoolObject>()->inPool);
    EXPECT_EQ(first->transform().Parent(), f.pool->Container(0));
    EXPECT_NE(f.pool->SpawnObject(0, {}, {}), first);  // the next one comes out
    ScopedLogCapture log;
    f.pool->ReturnToPool(first);
    EXPECT_TRUE(log.Contains("Can`t return non PoolObject to pool", LogLevel::Warning));
}

TEST(Pool, CopyThatNoLongerExistsIsNotHandedOut) {
    PoolFixture f({{0, 2}});
    SceneObject* doomed = &f.pool->Container(0)->Child(0).sceneObject();
    SceneObject* survivor = &f.pool->Container(0)->Child(1).sceneObject();
    // Destroys the copy behind the pool's back, while its place in the queue remains.
    engine::DestroyImmediate(*doomed);
    // The spawn that meets the dead entry uses it up and returns null instead of moving on to the
    // survivor, so callers must expect null even while other copies wait.
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), nullptr);
    EXPECT_EQ(f.pool->SpawnObject(0, {}, {}), survivor);
}

TEST(Pool, SecondPoolDestroysItselfAndTheFirstStaysInCharge) {
    PoolFixture f({{0, 1}});
    SceneObject& second = f.rt.scene().CreateObject("SecondPool");
    second.AddComponent<ObjectsPool>();
    // The second pool's object disappears by the end of a frame, so it can only be looked for
    // after one has run.
    f.rt.Frames(1);
    EXPECT_EQ(ObjectsPool::Current(), f.pool);
    EXPECT_EQ(f.rt.scene().Find("SecondPool"), nullptr);
}

TEST(Pool, RepeatedIdStopsTheSetUpAtThatRecord) {
    // Opened before the fixture, because the set-up that logs the error runs inside the fixture's
    // constructor.
    ScopedLogCapture log;
    // The first record builds one copy, the second repeats id 0 and stops the loop, and so id 1
    // gets no container although its record is valid. What was built before the stop remains.
    PoolFixture f({{0, 1}, {0, 2}, {1, 1}});
    EXPECT_TRUE(log.Contains("pool id 0 is listed twice", LogLevel::Error));
    EXPECT_EQ(f.Copies(0), 1u);
    EXPECT_EQ(f.pool->Container(1), nullptr);
}

TEST(Pool, HandedOutCopiesOutliveSceneLoads) {
    PoolFixture f({{0, 1}});
    // A Ref turns false once its object is destroyed, so the check after the unload is meaningful
    // where a raw pointer would dangle.
    engine::Ref<SceneObject> copy = f.pool->SpawnObject(0, {}, {});
    f.rt.scenes().UnloadScene("Test");
    f.rt.Frames(2);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    f.pool->ReturnToPool(copy.Get());
    EXPECT_EQ(f.pool->WaitingCount(0), 1u);
}

TEST(Pool, AuthoredInASceneFileItMovesOutWithoutSkippingItsNeighbours) {
    engine::testing::TempDir root;
    std::filesystem::create_directories(root.path() / "scenes");
    // The order of the objects matters: the pool moves itself out of the scene while the scene is
    // still being created, and the neighbour right behind it is the one that could be skipped.
    std::ofstream(root.path() / "scenes" / "Main.json") << R"({"objects": [
        {"name": "Pool", "components": [{"type": "ObjectsPool", "Pools": [{"id": 2, "template": "templates/Probe", "size": 2}]}]},
        {"name": "Neighbour", "components": [{"type": "EnableProbe"}]}]})";
    std::filesystem::create_directories(root.path() / "templates");
    std::ofstream(root.path() / "templates" / "Probe.json")
        << R"({"name": "Probe", "components": [{"type": "EnableProbe"}]})";
    TestRuntime rt({.assetRoot = root.path()});
    // The type names in both JSON files are resolved through the registry, so registration must
    // precede the load.
    engine::TypeRegistry::Global().Component<EnableProbe>("EnableProbe");
    base_module::RegisterBaseModuleTypes();
    ASSERT_TRUE(rt.scenes().LoadSceneNow("Main"));
    ObjectsPool* pool = ObjectsPool::Current();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->WaitingCount(2), 2u);
    SceneObject* neighbour = rt.scenes().GetScene("Main")->Find("Neighbour");
    ASSERT_NE(neighbour, nullptr);
    // Exactly one enable shows that the neighbour was neither passed over nor created twice.
    EXPECT_EQ(neighbour->GetComponent<EnableProbe>()->enables, 1);
    rt.scenes().UnloadScene("Main");
    rt.Frames(1);
    EXPECT_EQ(ObjectsPool::Current(), pool);
}

}  // namespace
}  // namespace base_module
