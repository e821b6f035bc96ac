// Baked navmeshes: the file format refuses damage, and a runtime takes a scene's baked
// mesh only while it matches the live sources, building in memory otherwise.
#include "engine/core/Log.h"
#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavTileCheck.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/NavTestScene.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <fstream>
#include <functional>
#include <sstream>

namespace engine::testing {
namespace {

// The wall arena plus an obstacle, as the scene "Test" of a runtime on `root`.
struct BakeArena {
    // `root` decides which baked file the runtime can find. The default rock is the one Bake()
    // uses, so an arena made with it matches that bake, while any other position makes the bake
    // stale.
    explicit BakeArena(const std::filesystem::path& root, glm::vec2 rock = {5, 5}) : rt({.assetRoot = root}) {
        AddWallArena(rt.scene());
        AddObstacle(rt.scene(), rock, {2, 2});
    }
    NavigationWorld& nav() { return NavigationWorld::Of(rt.runtime()); }
    TestRuntime rt;
};

std::filesystem::path BakedFile(const std::filesystem::path& root) {
    return root / NavigationWorld::BakedNavMeshPath("Test");
}

// Bakes the default arena under `root`, stores the encoded file where a runtime on the same root
// looks for it, and returns the same bytes so that tests can damage or restore them. If baking
// fails the test is marked failed, nothing is written and the result is empty.
std::string Bake(const std::filesystem::path& root) {
    BakeArena arena(root);
    const auto baked = arena.nav().Bake();
    EXPECT_TRUE(baked) << FailureText(baked);
    if (!baked) return {};
    std::filesystem::create_directories(BakedFile(root).parent_path());
    std::string bytes = BakedNavMesh::Encode(*baked);
    // The temporary stream is closed at the end of the statement, so a runtime made afterwards
    // reads a complete file.
    std::ofstream(BakedFile(root), std::ios::binary) << bytes;
    return bytes;
}

// Each damage works on its own copy of the good bytes, and the expected words tell which check
// refused it, so a case cannot pass because of some other fault.
TEST(BakedNavMesh, DecodeRefusesDamagedFiles) {
    TempDir root;
    const std::string good = Bake(root.path());
    // Keeps the fixed offsets below within the data and puts the middle byte, at 50 or later,
    // clear of the first 16.
    ASSERT_GT(good.size(), 100u);
    const auto decoded = BakedNavMesh::Decode(good);
    ASSERT_TRUE(decoded) << decoded.error();

    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* says;
    } cases[] = {
        {"empty", [](const std::string&) { return std::string(); }, "no SNAV header"},
        {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }, "header says"},
        {"grown", [](const std::string& b) { return b + "x"; }, "header says"},
        {"zeroed header", [](const std::string& b) { return std::string(16, '\0') + b.substr(16); }, "no SNAV header"},
        {"another format",
         [](std::string b) {
             // Byte 4 belongs to the format number, which the message then gives as 9.
             b[4] = 9;
             return b;
         },
         "format 9"},
        {"corrupt middle",
         [](std::string b) {
             // XOR with a nonzero value is sure to change the byte while the length stays the
             // same, so the size check cannot catch it.
             b[b.size() / 2] ^= 0x5a;
             return b;
         },
         "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto damaged = BakedNavMesh::Decode(c.damage(good));
        ASSERT_FALSE(damaged);
        EXPECT_NE(damaged.error().find(c.says), std::string::npos) << damaged.error();
    }
}

// Bytes of the Detour tile, changed in place at a section of its layout.
template <class T>
void Change(std::vector<unsigned char>& tile, std::size_t offset, const std::function<void(T&)>& change) {
    // The value is copied out, changed and copied back because the byte buffer holds no T object
    // that could be used in place. T has to be trivially copyable, and offset plus its size has to
    // lie inside the tile; neither is checked here.
    T value;
    std::memcpy(&value, tile.data() + offset, sizeof value);
    change(value);
    std::memcpy(tile.data() + offset, &value, sizeof value);
}

dtMeshHeader HeaderOf(const std::vector<unsigned char>& tile) {
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    return header;
}

// Offsets of the sections dtNavMesh::addTile reads (each padded to 4 bytes).
std::size_t PolysAt(const dtMeshHeader& h) { return sizeof(dtMeshHeader) + 12 * h.vertCount; }
// Follows the polygons and the links. The links take their full maxLinkCount even though Detour
// fills them only when the tile is added.
std::size_t DetailMeshesAt(const dtMeshHeader& h) {
    return PolysAt(h) + sizeof(dtPoly) * h.polyCount + sizeof(dtLink) * h.maxLinkCount;
}
// Each detail vertex is three floats, 12 bytes, and each detail triangle four bytes. The rounding
// goes up to a multiple of 4: 5 triangles make 20 bytes, and (20 + 3) & ~3 is 20 again.
std::size_t BvTreeAt(const dtMeshHeader& h) {
    return DetailMeshesAt(h) + sizeof(dtPolyDetail) * h.detailMeshCount + 12 * h.detailVertCount +
           ((4 * h.detailTriCount + 3) & ~3);
}

// Polygon 0's first edge on a wall (no neighbour), where a neighbour written in cannot
// lead back.
void NameNeighbourAcrossAWall(std::vector<unsigned char>& tile, const dtMeshHeader& h, unsigned short polygon) {
    // Detour stores a neighbour as its index plus one and keeps 0 for a wall, so polygon 1 is
    // written as 2 and polygon 0 as 1.
    Change<dtPoly>(tile, PolysAt(h), [&](dtPoly& p) {
        const auto wall = std::find(p.neis, p.neis + p.vertCount, 0);
        ASSERT_NE(wall, p.neis + p.vertCount) << "polygon 0 has no wall edge";
        *wall = polygon + 1;
    });
}

// A checksum holds for whatever the baking wrote: a tile whose structure is wrong
// (a hostile or buggy bake) must be refused before Detour reads out of its bounds.
TEST(BakedNavMesh, TileOfBadStructureIsRefusedBeforeDetourSeesIt) {
    TempDir root;
    const auto good = BakedNavMesh::Decode(Bake(root.path()));
    ASSERT_TRUE(good) << good.error();
    // The untouched tile has to pass first; otherwise a refusal below would say nothing about the
    // damage.
    const Result<> whole = CheckNavTile(good->tile.data(), good->tile.size());
    ASSERT_TRUE(whole) << whole.error();
    // The section offsets in the cases come from this undamaged header.
    const dtMeshHeader h = HeaderOf(good->tile);
    // Two cases overwrite the first tree node, so there has to be one.
    ASSERT_GT(h.bvNodeCount, 0);
    using Tile = std::vector<unsigned char>;
    // Most values are chosen to be just wrong for one rule. 0xfff0 is vertex 65520; a stored
    // neighbour of polyCount + 7 means index polyCount + 6, past the last one; a leaf naming
    // polyCount is one past the end. A negative node index is an escape offset, and -100000 jumps
    // far outside the tree.
    const struct {
        const char* name;
        std::function<void(Tile&)> damage;
        const char* says;
    } cases[] = {
        {"magic", [](Tile& t) { Change<dtMeshHeader>(t, 0, [](auto& x) { x.magic = 0; }); }, "not Detour data"},
        {"more polygons than bytes", [](Tile& t) { Change<dtMeshHeader>(t, 0, [](auto& x) { x.polyCount += 1000; }); },
         "its counts make"},
        {"negative count", [](Tile& t) { Change<dtMeshHeader>(t, 0, [](auto& x) { x.detailTriCount = -4; }); },
         "a negative count"},
        {"vertex out of range", [&](Tile& t) { Change<dtPoly>(t, PolysAt(h), [](auto& p) { p.verts[1] = 0xfff0; }); },
         "polygon 0: vertex 65520 out of range"},
        {"neighbour out of range",
         [&](Tile& t) { Change<dtPoly>(t, PolysAt(h), [&](auto& p) { p.neis[0] = h.polyCount + 7; }); }, "neighbour"},
        {"detail mesh past its triangles",
         [&](Tile& t) { Change<dtPolyDetail>(t, DetailMeshesAt(h), [](auto& d) { d.triBase = 1u << 30; }); },
         "polygon 0: detail mesh out of range"},
        {"detail mesh without triangles",
         [&](Tile& t) { Change<dtPolyDetail>(t, DetailMeshesAt(h), [](auto& d) { d.triCount = 0; }); },
         "polygon 0: a detail mesh without triangles"},
        {"no detail edge on the boundary",
         [&](Tile& t) {
             const auto d = HeaderOf(t);
             const std::size_t tris = DetailMeshesAt(d) + sizeof(dtPolyDetail) * d.detailMeshCount +
                                      12 * d.detailVertCount;
             // The fourth byte of a detail triangle holds its edge flags; zeroing it in all of
             // them leaves no edge marked as lying on the polygon's boundary.
             for (int i = 0; i < d.detailTriCount; ++i) t[tris + 4 * i + 3] = 0;
         },
         "no detail triangle edge on its boundary"},
        {"tree escape past its end", [&](Tile& t) { Change<dtBVNode>(t, BvTreeAt(h), [](auto& n) { n.i = -100000; }); },
         "bounding-volume node 0"},
        // Detour's raycast walked these round in a circle for ever.
        {"neighbour that does not lead back", [&](Tile& t) { NameNeighbourAcrossAWall(t, h, 1); },
         "polygon 0: its neighbour 1 across edge"},
        {"neighbour that is the polygon itself", [&](Tile& t) { NameNeighbourAcrossAWall(t, h, 0); },
         "polygon 0: its neighbour 0 across edge"},
        {"polygon wound backwards",
         [&](Tile& t) { Change<dtPoly>(t, PolysAt(h), [](auto& p) { std::reverse(p.verts, p.verts + p.vertCount); }); },
         "polygon 0: not convex"},
        {"leaf past the polygons",
         [&](Tile& t) { Change<dtBVNode>(t, BvTreeAt(h), [&](auto& n) { n.i = h.polyCount; }); },
         "bounding-volume node 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so damage does not add up from case to case.
        BakedNavMesh bad = *good;
        c.damage(bad.tile);
        const Result<> checked = CheckNavTile(bad.tile.data(), bad.tile.size());
        ASSERT_FALSE(checked);
        EXPECT_NE(checked.error().find(c.says), std::string::npos) << checked.error();
        // Through a scene load: the file decodes (its checksum holds), the mesh is built.
        std::ofstream(BakedFile(root.path()), std::ios::binary) << BakedNavMesh::Encode(bad);
        // Opened before the arena so that the warning of its load is caught. The refusal is not
        // fatal: the mesh is built in memory instead, which is why EnsureBuilt succeeds and one
        // build is counted.
        ScopedLogCapture log;
        BakeArena arena(root.path());
        ASSERT_TRUE(arena.nav().EnsureBuilt());
        EXPECT_EQ(arena.nav().stats().builds, 1);
        EXPECT_TRUE(log.Contains(c.says, LogLevel::Warning));
    }
}

// Two arenas with the same geometry are compared: one on an empty root, which has to build, and
// one on the baked root, which has to load. Polygon count and ray results must agree exactly.
TEST(BakedNavMesh, CurrentBakeIsLoadedWithTheSameQueriesAsABuild) {
    TempDir root;
    Bake(root.path());
    TempDir empty;
    BakeArena built(empty.path());
    ASSERT_TRUE(built.nav().EnsureBuilt());
    std::vector<NavMeshHit> builtHits;
    const glm::vec3 rays[][2] = {{{-3, 0, 0}, {3, 0, 0}}, {{-8, 0, 5}, {8, 0, 5}}, {{2, 0, -8}, {9, 0, 9}}};
    // Raycast names no runtime, so these rays are run before the second arena exists and can only
    // meet the built mesh. Each result is filled in before the next emplace_back can move the
    // vector.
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

// In the first case the file is intact but the rock stands at (5, 6) instead of the baked (5, 5);
// in the second the rock matches and the file is cut to 40 bytes. Both must end in one build, no
// baked load and a single warning that names the file.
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
        {"damaged file",
         {5, 5},
         [&] { std::ofstream(BakedFile(root.path()), std::ios::binary) << bytes.substr(0, 40); },
         "header says"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the good file back, so a case does not inherit the damage of the one before.
        std::ofstream(BakedFile(root.path()), std::ios::binary) << bytes;
        c.damage();
        // Taken after the damage, which may itself write the file; a later change of this time
        // could then only come from the runtime.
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
