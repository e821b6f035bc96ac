#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavTileCheck.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

#include <DetourAlloc.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

// Defined here, where Detour's header is included, so that NavMeshBuilder.h can leave dtNavMesh an
// incomplete type.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// One tile of at most this many columns (a 2048 x 2048 grid is 400 x 400 m at 0.2 m).
constexpr long long kMaxCells = 2048LL * 2048LL;

// Keeps Recast's last error line so the caller can say why a build failed.
class BuildContext : public rcContext {
public:
    // Logging has to stay enabled, since rcContext calls doLog only then; the timers, which the
    // same argument turns on, are not needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A later error replaces an earlier one; warnings and progress lines are dropped.
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
    }
};

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

Failure<std::string> StageFailed(const BuildContext& ctx, const char* stage) {
    return Failure(ctx.lastError.empty() ? std::string(stage) : std::string(stage) + ": " + ctx.lastError);
}

// Voxelizes a box as a solid: one span per grid column whose centre line meets it, from
// where the line enters to where it leaves. Sampling columns (not rasterizing faces)
// keeps a box solid inside, so nothing walkable appears under an obstacle's top.
// A box thinner than a cell along an axis counts as one cell thick there, so a thin
// wall cannot fall between column centres. `mergeClimb` is rcAddSpan's merge threshold.
void RasterizeBox(rcContext& ctx, rcHeightfield& hf, const NavBox& box, float cosMaxSlope, int mergeClimb) {
    const glm::mat3 linear(box.toWorld);
    // A box flattened to nothing along an axis has no inverse to map columns into its space, so it
    // adds no spans.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    const glm::mat4 toLocal = glm::inverse(box.toWorld);
    glm::vec3 half;
    // Half extents are in the box's local units, where 0.5 is its true face. A wall 0.05 m thick
    // at cell size 0.2 gets 0.5 * 4 = 2, which is 0.1 m either side of its centre, one cell in
    // all.
    for (int k = 0; k < 3; ++k) half[k] = 0.5f * std::max(1.0f, hf.cs / glm::length(linear[k]));

    // World extent of the box, to visit only the columns it can cover.
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const glm::vec3 p(box.toWorld * glm::vec4(local, 1.0f));
        lo = i ? glm::min(lo, p) : p;
        hi = i ? glm::max(hi, p) : p;
    }
    const float ics = 1.0f / hf.cs;
    // Clamping to the grid leaves x0 > x1 or z0 > z1 for a box wholly outside it, so the loops
    // below do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - hf.bmin[0]) * ics)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((hi.x - hf.bmin[0]) * ics)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((hi.z - hf.bmin[2]) * ics)));

    // Along a column the local point is origin + y * step (y the world height).
    const glm::vec3 step(toLocal * glm::vec4(0, 1, 0, 0));
    // World normal of local face +k is row k of the inverse; its y says how level it is.
    float faceUp[3];
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 n(toLocal[0][k], toLocal[1][k], toLocal[2][k]);
        faceUp[k] = n.y / glm::length(n);
    }
    const bool walkable = box.area == NavArea::Walkable;
    const float ich = 1.0f / hf.ch;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const float wx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float wz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            const glm::vec3 origin(toLocal * glm::vec4(wx, 0, wz, 1));
            // Slab test: the column is inside the box between the latest entry and the earliest
            // exit over the three pairs of faces.
            float enter = -FLT_MAX, leave = FLT_MAX, topUp = 1.0f;
            bool hit = true;
            for (int k = 0; k < 3 && hit; ++k) {
                // The column runs parallel to this pair of faces: it lies between them all the way
                // or misses the box, and dividing by step would blow up.
                if (std::abs(step[k]) < 1e-9f) {
                    hit = std::abs(origin[k]) <= half[k];
                    continue;
                }
                float t0 = (-half[k] - origin[k]) / step[k];
                float t1 = (half[k] - origin[k]) / step[k];
                // A positive step leaves by the +k face, a negative one by the opposite face,
                // whose normal is reversed. A floor turned upside down thus still gets an upward
                // value of 1 for its top.
                const float up = step[k] > 0 ? faceUp[k] : -faceUp[k];  // face the column leaves by
                if (t0 > t1) std::swap(t0, t1);
                enter = std::max(enter, t0);
                // The face with the earliest exit is the box's surface in this column, so its
                // slope decides walkability; on a tilted box that may be a side face.
                if (t1 < leave) {
                    leave = t1;
                    topUp = up;
                }
                hit = enter <= leave;
            }
            if (!hit || leave < hf.bmin[1] || enter > hf.bmax[1]) continue;
            // Rounds outward to whole cells: with the grid floor at 0 and cells of 0.1 m, a solid
            // from 0.05 to 0.32 m fills cells 0 up to 4. Capping smin one below the maximum leaves
            // room for a span of at least one cell and keeps the bounds of the second clamp in
            // order.
            const int smin =
                std::clamp(static_cast<int>(std::floor((enter - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
            const int smax = std::clamp(static_cast<int>(std::ceil((leave - hf.bmin[1]) * ich)), smin + 1,
                                        static_cast<int>(RC_SPAN_MAX_HEIGHT));
            // Compares cosines, so a larger value means flatter: at a 45 degree limit the
            // threshold is about 0.707, and a face with an upward part of 0.9 passes. An obstacle
            // is unwalkable however flat its top.
            const unsigned char area = walkable && topUp >= cosMaxSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                      mergeClimb);
        }
}

bool BuildRegions(rcContext& ctx, rcCompactHeightfield& chf, NavPartition partition, const rcConfig& cfg) {
    switch (partition) {
        case NavPartition::Monotone:
            return rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        case NavPartition::Layers: return rcBuildLayerRegions(&ctx, chf, 0, cfg.minRegionArea);
        case NavPartition::Watershed: break;
    }
    return rcBuildDistanceField(&ctx, chf) && rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

}  // namespace

Result<NavMeshPtr> NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const Result<std::vector<unsigned char>> tile = BuildTile(geometry, settings);
    if (!tile) return Failure(tile.error());
    return FromTile(tile->data(), tile->size());
}

Result<NavMeshPtr> NavMeshBuilder::FromTile(const unsigned char* tile, std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX))
        return Failure(fmt::format("navmesh tile of {} bytes is not a Detour tile", size));
    if (const Result<> checked = CheckNavTile(tile, size); !checked) return Failure(checked.error());
    // The mesh frees the tile's data with dtFree, so it gets a copy of its own.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!data || !mesh) {
        dtFree(data);
        return Failure("navmesh: out of memory");
    }
    std::memcpy(data, tile, size);
    const dtStatus status = mesh->init(data, static_cast<int>(size), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(data);  // the mesh owns the data only once its tile was added
        // Its magic and version were checked with the rest: what is left is memory.
        return Failure("navmesh init");
    }
    return mesh;
}

Result<std::vector<unsigned char>> NavMeshBuilder::BuildTile(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (!geometry.HasWalkable()) return Failure("no walkable geometry");
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f)
        return Failure("cell size, cell height and agent height must be positive, agent radius not negative");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // The grid spans the walkable boxes (plus a cell); obstacles elsewhere cannot matter.
    glm::vec3 lo, hi, obstacleLo, obstacleHi;
    geometry.Bounds(NavArea::Walkable, lo, hi);
    if (geometry.Bounds(NavArea::Obstacle, obstacleLo, obstacleHi)) {
        lo.y = std::min(lo.y, obstacleLo.y);
        hi.y = std::max(hi.y, obstacleHi.y);
    }
    for (int k = 0; k < 3; ++k) {
        cfg.bmin[k] = lo[k] - (k == 1 ? 0.0f : cfg.cs);
        cfg.bmax[k] = hi[k] + (k == 1 ? 0.0f : cfg.cs);
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
        return Failure(fmt::format("walkable area of {:.0f} x {:.0f} m is too large for one tile at cell size {} m",
                                   hi.x - lo.x, hi.z - lo.z, cfg.cs));

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return StageFailed(ctx, "heightfield");
    // Ground first, then obstacles with no merge slack: a span an obstacle tops keeps
    // the obstacle's unwalkable area unless walkable ground lies at that very height.
    const float cosMaxSlope = std::cos(glm::radians(cfg.walkableSlopeAngle));
    for (const NavBox& box : geometry.Boxes())
        if (box.area == NavArea::Walkable) RasterizeBox(ctx, *solid, box, cosMaxSlope, cfg.walkableClimb);
    for (const NavBox& box : geometry.Boxes())
        if (box.area == NavArea::Obstacle) RasterizeBox(ctx, *solid, box, cosMaxSlope, 0);
    // No low-hanging-obstacle filter: it would turn short obstacles walkable.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return StageFailed(ctx, "compact heightfield");
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !BuildRegions(ctx, *chf, s.partition, cfg))
        return StageFailed(ctx, "regions");
    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return StageFailed(ctx, "contours");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return StageFailed(ctx, "polygon mesh");
    if (pmesh->npolys == 0) return Failure("no walkable area left once shrunk by the agent radius");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return StageFailed(ctx, "detail mesh");
    for (int i = 0; i < pmesh->npolys; ++i)
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kNavWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failure("navmesh data (too many vertices for one tile?)");
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace engine
