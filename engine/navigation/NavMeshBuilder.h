#pragma once
// NavMeshBuilder: turns NavGeometry into a one-tile Detour navmesh with Recast.
//
//   Result<NavMeshPtr> mesh = NavMeshBuilder::Build(geometry, NavBuildSettings{});
//   if (!mesh) Log::Warning(LogTag::Navigation, "navmesh not built: {}", mesh.error());
//   auto tile = NavMeshBuilder::BuildTile(geometry, settings);   // bytes to bake
//   mesh = NavMeshBuilder::FromTile(tile->data(), tile->size());
//
// The mesh is shrunk by the agent radius, so an agent's centre on the mesh keeps its
// body clear of walls and obstacles. Every polygon carries the flag kNavWalkableFlag.
#include "engine/core/Result.h"
#include "engine/navigation/NavGeometry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine {

/// How walkable ground is cut into regions: watershed gives the best-shaped polygons,
/// monotone builds about a third faster but makes long thin ones, layers makes regions
/// without holes and so the fewest polygons round scattered obstacles (a corridor of
/// fewer polygons costs a crowd less to steer along every frame).
enum class NavPartition { Watershed, Monotone, Layers };

struct NavBuildSettings {
    float cellSize = 0.2f;        ///< metres; a half of the agent radius keeps gaps honest
    float cellHeight = 0.1f;      ///< metres
    float agentRadius = 0.4f;     ///< metres of clearance kept from walls and obstacles
    float agentHeight = 1.0f;     ///< metres of headroom an agent needs
    float agentMaxClimb = 0.3f;   ///< metres of step an agent walks up
    float agentMaxSlope = 45.0f;  ///< degrees
    float regionMinSize = 4.0f;   ///< cells (side); smaller islands are dropped
    NavPartition partition = NavPartition::Watershed;
};

/// Polygon flag of walkable ground; a query filter must include it.
constexpr unsigned short kNavWalkableFlag = 1;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
public:
    /// Fails when nothing walkable is left or Recast fails.
    static Result<NavMeshPtr> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// The Detour tile Build makes a mesh of (what a baked navmesh stores).
    static Result<std::vector<unsigned char>> BuildTile(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// A mesh of one tile made by BuildTile (the bytes are copied); fails when they are
    /// not a tile of this Detour version.
    static Result<NavMeshPtr> FromTile(const unsigned char* tile, std::size_t size);
};

}  // namespace engine
