#pragma once
// BakedNavMesh: a navmesh tile baked by the authoring step and stored next to its scene
// (scenes/<name>.navmesh), keyed by a hash of what it was built from, so a level load
// can skip the build when nothing changed since.
//
//   const std::uint64_t key = BakedNavMesh::SourceHash(geometry, settings);
//   std::string file = BakedNavMesh::Encode({key, *NavMeshBuilder::BuildTile(geometry, settings)});
//   Result<BakedNavMesh> baked = BakedNavMesh::Decode(file);   // a failure: damaged
//   if (baked && baked->sourceHash == key) mesh = NavMeshBuilder::FromTile(...);
//
// The file is "SNAV", a format version, the source hash, a checksum of the tile, the
// tile's size and the Detour tile itself (little-endian, as every target is).
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BakedNavMesh {
    std::uint64_t sourceHash = 0;
    std::vector<unsigned char> tile;  ///< as NavMeshBuilder::BuildTile made it

    /// Hash of the boxes (in order), their areas and the build settings. Positions are
    /// taken to a quarter millimetre, so the last bit of a transform's arithmetic (which
    /// may differ between CPUs) does not make a baked mesh stale.
    static std::uint64_t SourceHash(const NavGeometry& geometry, const NavBuildSettings& settings);

    static std::string Encode(const BakedNavMesh& baked);
    /// Fails when the bytes are not a whole, undamaged baked navmesh.
    static Result<BakedNavMesh> Decode(std::string_view bytes);
};

}  // namespace engine
