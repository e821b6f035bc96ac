// A baked navmesh's Detour tile (what follows the SNAV header, past its checksum: a
// checksum holds for whatever was baked) loaded as a level load takes it, then asked
// the queries the enemies ask: the nearest polygon, a path and a straight walk.
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<engine::NavMeshPtr> mesh = engine::NavMeshBuilder::FromTile(data, size);
    if (!mesh) return 0;
    const std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(mesh->get(), 256))) return 0;
    const dtQueryFilter filter;
    const float extents[3] = {50.0f, 50.0f, 50.0f};
    const float from[3] = {-3.0f, 0.0f, -3.0f}, to[3] = {4.0f, 0.0f, 5.0f};
    dtPolyRef start = 0, end = 0;
    float startAt[3], endAt[3];
    query->findNearestPoly(from, extents, &filter, &start, startAt);
    query->findNearestPoly(to, extents, &filter, &end, endAt);
    if (!start || !end) return 0;
    dtPolyRef path[64];
    int count = 0;
    query->findPath(start, end, startAt, endAt, &filter, path, &count, 64);
    float t = 0.0f, normal[3];
    query->raycast(start, startAt, endAt, &filter, &t, normal, path, &count, 64);
    float height = 0.0f;
    query->getPolyHeight(start, startAt, &height);
    return 0;
}
