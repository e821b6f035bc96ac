// Baked navmeshes: the file format refuses damage, and a runtime takes a scene's baked
// mesh only while it matches the live sources, building in memory otherwise.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/NavTestScene.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace engine::testing {
namespace {

// The wall arena plus an obstacle, as the scene "Test" of a runtime on `root`.
struct BakeArena {
    explicit BakeArena(const std::filesystem::path& root, glm::vec2 rock = {5, 5}) : rt({.assetRoot = root}) {
        AddWallArena(rt.scene());
        AddObstacle(rt.scene(), rock, {2, 2});
    }
    NavigationWorld& nav() { return rt.runtime().Service<NavigationWorld>(); }
    TestRuntime rt;
};

std::filesystem::path BakedFile(const std::filesystem::path& root) {
    return root / NavigationWorld::BakedNavMeshPath("Test");
}

std::string Bake(const std::filesystem::path& root) {
    BakeArena arena(root);
    const auto baked = arena.nav().Bake();
    EXPECT_TRUE(baked) << FailureText(baked);
    if (!baked) return {};
    std::filesystem::create_directories(BakedFile(root).parent_path());
    const std::string bytes = BakedNavMesh::Encode(*baked);
    std::ofstream(BakedFile(root), std::ios::binary) << bytes;
    return bytes;
}

TEST(BakedNavMesh, DecodeRefusesDamagedFiles) {
    TempDir root;
    const std::string good = Bake(root.path());
    ASSERT_GT(good.size(), 100u);
    const auto decoded = BakedNavMesh::Decode(good);
    ASSERT_TRUE(decoded) << decoded.error();

    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* says;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }, "no SNAV header"},
        {"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }, "header says"},
        {"grown", [](std::string b) { return b + "x"; }, "header says"},
        {"zeroed header", [](std::string b) { return std::string(16, '\0') + b.substr(16); }, "no SNAV header"},
        {"another format", [](std::string b) { b[4] = 9; return b; }, "format 9"},
        {"corrupt middle", [](std::string b) { b[b.size() / 2] ^= 0x5a; return b; }, "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto damaged = BakedNavMesh::Decode(c.damage(good));
        ASSERT_FALSE(damaged);
        EXPECT_NE(damaged.error().find(c.says), std::string::npos) << damaged.error();
    }
}

TEST(BakedNavMesh, CurrentBakeIsLoadedWithTheSameQueriesAsABuild) {
    TempDir root;
    Bake(root.path());
    TempDir empty;
    BakeArena built(empty.path());
    ASSERT_TRUE(built.nav().EnsureBuilt());
    std::vector<NavMeshHit> builtHits;
    const glm::vec3 rays[][2] = {{{-3, 0, 0}, {3, 0, 0}}, {{-8, 0, 5}, {8, 0, 5}}, {{2, 0, -8}, {9, 0, 9}}};
    for (const auto& ray : rays) NavMesh::Raycast(ray[0], ray[1], builtHits.emplace_back());

    ScopedLogCapture log;
    BakeArena loaded(root.path());
    ASSERT_TRUE(loaded.nav().EnsureBuilt());
    EXPECT_EQ(loaded.nav().stats().bakedLoads, 1);
    EXPECT_EQ(loaded.nav().stats().builds, 0);
    EXPECT_EQ(loaded.nav().stats().polygons, built.nav().stats().polygons);
    for (std::size_t i = 0; i < std::size(rays); ++i) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(rays[i][0], rays[i][1], hit), builtHits[i].hit) << "ray " << i;
        EXPECT_EQ(hit.position, builtHits[i].position) << "ray " << i;
    }
    EXPECT_TRUE(log.Lines().empty()) << "a routine load says nothing";
}

TEST(BakedNavMesh, StaleOrDamagedBakeIsBuiltInMemoryAndNeverRewritten) {
    TempDir root;
    const std::string bytes = Bake(root.path());
    const struct {
        const char* name;
        glm::vec2 rock;
        std::function<void()> damage;
        const char* says;
    } cases[] = {
        {"a source moved", {5, 6}, [] {}, "is stale"},
        {"damaged file", {5, 5},
         [&] { std::ofstream(BakedFile(root.path()), std::ios::binary) << bytes.substr(0, 40); }, "header says"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(BakedFile(root.path()), std::ios::binary) << bytes;
        c.damage();
        const auto written = std::filesystem::last_write_time(BakedFile(root.path()));
        ScopedLogCapture log;
        BakeArena arena(root.path(), c.rock);
        ASSERT_TRUE(arena.nav().EnsureBuilt());
        EXPECT_EQ(arena.nav().stats().builds, 1);
        EXPECT_EQ(arena.nav().stats().bakedLoads, 0);
        EXPECT_TRUE(log.Contains(c.says, LogLevel::Warning));
        EXPECT_TRUE(log.Contains("Test.navmesh", LogLevel::Warning));
        // Said once a run, however often the scene's mesh is made again.
        arena.nav().Rebuild();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(std::filesystem::last_write_time(BakedFile(root.path())), written);
    }
}

}  // namespace
}  // namespace engine::testing
