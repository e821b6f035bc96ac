#include "engine/navigation/NavTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Detour's layout of a tile (dtNavMesh::addTile): the header, then each section in
// this order, each padded to 4 bytes.
std::int64_t Align4(std::int64_t bytes) { return (bytes + 3) & ~std::int64_t{3}; }

template <class T>
T At(const unsigned char* base, std::int64_t offset, std::int64_t index) {
    T value;
    std::memcpy(&value, base + offset + index * static_cast<std::int64_t>(sizeof(T)), sizeof(T));
    return value;
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

struct Layout {
    std::int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

Layout LayoutOf(const dtMeshHeader& h) {
    Layout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(std::int64_t{sizeof(float)} * 3 * h.vertCount);
    l.links = l.polys + Align4(std::int64_t{sizeof(dtPoly)} * h.polyCount);
    l.detailMeshes = l.links + Align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
    l.detailVerts = l.detailMeshes + Align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
    l.detailTris = l.detailVerts + Align4(std::int64_t{sizeof(float)} * 3 * h.detailVertCount);
    l.bvTree = l.detailTris + Align4(std::int64_t{4} * h.detailTriCount);
    l.offMeshCons = l.bvTree + Align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
    l.end = l.offMeshCons + Align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    return l;
}

std::string CheckHeader(const dtMeshHeader& h, std::size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC) return "not Detour data";
    if (h.version != DT_NAVMESH_VERSION) return "another Detour version";
    for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                            h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (count < 0) return "a negative count";
    // Polygons are indexed by 16 bits in neighbours and off-mesh connections.
    if (h.polyCount == 0 || h.polyCount > 0xffff || h.vertCount > 0xffff) return "no polygons, or more than 65535";
    const Layout layout = LayoutOf(h);
    if (layout.end != static_cast<std::int64_t>(size))
        return fmt::format("its counts make {} bytes where the tile has {}", layout.end, size);
    if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return "off-mesh connections past its polygons";
    if (h.detailMeshCount < h.offMeshBase) return "fewer detail meshes than ground polygons";
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) || h.bvQuantFactor <= 0.0f)
        return "bounds that are not finite";
    for (int axis = 0; axis < 3; ++axis)
        if (!(h.bmin[axis] <= h.bmax[axis])) return "bounds that are not finite";
    return {};
}

std::string CheckPolys(const unsigned char* tile, const dtMeshHeader& h, const Layout& l) {
    for (int p = 0; p < h.polyCount; ++p) {
        const auto poly = At<dtPoly>(tile, l.polys, p);
        const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (offMesh != (p >= h.offMeshBase)) return fmt::format("polygon {}: of the wrong type for its place", p);
        if (poly.getType() != DT_POLYTYPE_GROUND && !offMesh) return fmt::format("polygon {}: of no known type", p);
        if (poly.vertCount < (offMesh ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON)
            return fmt::format("polygon {}: {} vertices", p, poly.vertCount);
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount)
                return fmt::format("polygon {}: vertex {} out of range", p, poly.verts[v]);
            const unsigned short nei = poly.neis[v];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
                return fmt::format("polygon {}: neighbour {} out of range", p, nei - 1);
        }
        if (offMesh) continue;
        const auto detail = At<dtPolyDetail>(tile, l.detailMeshes, p);
        // Detour's nearest point walks the detail triangles' edges: with none it reads a null.
        if (detail.triCount == 0) return fmt::format("polygon {}: a detail mesh without triangles", p);
        if (std::int64_t{detail.vertBase} + detail.vertCount > h.detailVertCount ||
            std::int64_t{detail.triBase} + detail.triCount > h.detailTriCount)
            return fmt::format("polygon {}: detail mesh out of range", p);
        // A point off the polygon is taken to the nearest boundary edge of its detail
        // triangles: with none marked so, Detour reads a null.
        bool boundary = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* triangle = tile + l.detailTris + (std::int64_t{detail.triBase} + t) * 4;
            for (int k = 0; k < 3; ++k) {
                if (triangle[k] >= poly.vertCount + detail.vertCount)
                    return fmt::format("polygon {}: detail triangle {} indexes past its vertices", p, t);
                boundary = boundary || (dtGetDetailTriEdgeFlags(triangle[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!boundary) return fmt::format("polygon {}: no detail triangle edge on its boundary", p);
    }
    return {};
}

std::string CheckTreeAndConnections(const unsigned char* tile, const dtMeshHeader& h, const Layout& l) {
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const int i = At<dtBVNode>(tile, l.bvTree, n).i;
        // A leaf names a polygon; any other node skips its subtree (a negative count).
        if (i >= h.polyCount || (i < 0 && i < -(h.bvNodeCount - n)))
            return fmt::format("bounding-volume node {} out of range", n);
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const auto con = At<dtOffMeshConnection>(tile, l.offMeshCons, c);
        if (con.poly < h.offMeshBase || con.poly >= h.polyCount)
            return fmt::format("off-mesh connection {}: polygon {} out of range", c, con.poly);
    }
    for (const auto& [offset, count] : {std::pair{l.verts, h.vertCount}, std::pair{l.detailVerts, h.detailVertCount}})
        for (int v = 0; v < count; ++v) {
            float xyz[3];
            std::memcpy(xyz, tile + offset + std::int64_t{v} * 12, sizeof xyz);
            if (!Finite(xyz, 3)) return "a vertex that is not finite";
        }
    return {};
}

// Detour's raycast crosses a polygon's whole segment, leaves by the edge where the ray
// leaves it and goes on to the neighbour named there, stopping only at a wall. It gets
// further along the ray only while each polygon is convex, wound as Recast winds them
// (every other vertex to the left of an edge: dtTriArea2D not negative) and has area,
// and each neighbour lies across the same edge, naming the polygon back: else two
// polygons can hand the walk to each other for ever. Detour's other queries assume the
// same shape.
bool ConvexAndWound(const unsigned char* tile, const Layout& l, const dtPoly& poly) {
    float xyz[DT_VERTS_PER_POLYGON][3];
    for (int v = 0; v < poly.vertCount; ++v)
        std::memcpy(xyz[v], tile + l.verts + std::int64_t{poly.verts[v]} * 12, sizeof xyz[v]);
    float area = 0.0f;
    for (int e = 0; e < poly.vertCount; ++e) {
        const float* a = xyz[e];
        const float* b = xyz[(e + 1) % poly.vertCount];
        for (int v = 0; v < poly.vertCount; ++v)
            if (dtTriArea2D(a, b, xyz[v]) < 0.0f) return false;
        area += dtTriArea2D(xyz[0], a, b);
    }
    return area > 0.0f;
}

bool LeadsBack(const unsigned char* tile, const dtMeshHeader& h, const Layout& l, int from, const dtPoly& poly,
               int edge) {
    const int to = poly.neis[edge] - 1;
    if (to == from || to >= h.offMeshBase) return false;
    const auto other = At<dtPoly>(tile, l.polys, to);
    const unsigned short a = poly.verts[edge], b = poly.verts[(edge + 1) % poly.vertCount];
    for (int e = 0; e < other.vertCount; ++e)
        if (other.verts[e] == b && other.verts[(e + 1) % other.vertCount] == a && other.neis[e] == from + 1)
            return true;
    return false;
}

std::string CheckShapesAndNeighbours(const unsigned char* tile, const dtMeshHeader& h, const Layout& l) {
    for (int p = 0; p < h.offMeshBase; ++p) {
        const auto poly = At<dtPoly>(tile, l.polys, p);
        if (!ConvexAndWound(tile, l, poly))
            return fmt::format("polygon {}: not convex, of no area or wound against Recast's order", p);
        for (int e = 0; e < poly.vertCount; ++e) {
            const unsigned short nei = poly.neis[e];
            if (nei != 0 && !(nei & DT_EXT_LINK) && !LeadsBack(tile, h, l, p, poly, e))
                return fmt::format("polygon {}: its neighbour {} across edge {} does not name it back across that edge",
                                   p, nei - 1, e);
        }
    }
    return {};
}

}  // namespace

Result<> CheckNavTile(const unsigned char* tile, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return Failure(fmt::format("navmesh tile of {} bytes is not a Detour tile", size));
    dtMeshHeader header;
    std::memcpy(&header, tile, sizeof header);
    std::string fault = CheckHeader(header, size);
    if (fault.empty()) {
        const Layout layout = LayoutOf(header);
        fault = CheckPolys(tile, header, layout);
        if (fault.empty()) fault = CheckTreeAndConnections(tile, header, layout);
        if (fault.empty()) fault = CheckShapesAndNeighbours(tile, header, layout);
    }
    if (fault.empty()) return {};
    return Failure("navmesh tile: " + fault);
}

}  // namespace engine
