/*
 * Turns a baked tile into a byte string and back, and computes the key that tells whether a bake
 * is stale. Encode and Decode share one fixed layout: magic at 0, version at 4, source hash at 8,
 * checksum at 16, tile size at 24 and the tile from 28. Decode checks that the tile is whole;
 * comparing sourceHash with a fresh SourceHash is left to the caller.
 */
#include "engine/navigation/BakedNavMesh.h"

#include "engine/core/StateHasher.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "baked navmeshes are stored little-endian");

constexpr char kMagic[4] = {'S', 'N', 'A', 'V'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8 + 4;
constexpr float kHashQuantum = 4096.0f;  // steps per metre (and per unit of scale)

// Rounds to whole steps, so 1.5 is hashed as 6144.
void AddQuantized(StateHasher& hash, float v) { hash.Add(static_cast<std::int64_t>(std::llround(v * kHashQuantum))); }

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    StateHasher hash;
    hash.AddBytes(data, size);
    return hash.Value();
}

template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies instead of casting the pointer, because a value inside the text may not be aligned for T.
// The caller has to check first that the bytes reach that far.
template <class T>
T Get(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}  // namespace

std::uint64_t BakedNavMesh::SourceHash(const NavGeometry& geometry, const NavBuildSettings& s) {
    StateHasher hash;
    // A tile of another Detour version does not load, so it counts as stale.
    hash.Add(std::int64_t{DT_NAVMESH_VERSION});
    for (float v :
         {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize})
        AddQuantized(hash, v);
    hash.Add(static_cast<std::int64_t>(s.partition));
    hash.Add(static_cast<std::int64_t>(geometry.Boxes().size()));
    for (const NavBox& box : geometry.Boxes()) {
        hash.Add(static_cast<std::int64_t>(box.area));
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row) AddQuantized(hash, box.toWorld[column][row]);
    }
    return hash.Value();
}

std::string BakedNavMesh::Encode(const BakedNavMesh& baked) {
    std::string out;
    out.reserve(kHeaderSize + baked.tile.size());
    out.append(kMagic, sizeof kMagic);
    Put(out, kFormatVersion);
    Put(out, baked.sourceHash);
    Put(out, Checksum(baked.tile.data(), baked.tile.size()));
    Put(out, static_cast<std::uint32_t>(baked.tile.size()));
    out.append(reinterpret_cast<const char*>(baked.tile.data()), baked.tile.size());
    return out;
}

Result<BakedNavMesh> BakedNavMesh::Decode(std::string_view bytes) {
    // The length test comes first, so the magic and the fixed-offset reads below stay inside the
    // bytes.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Failure("not a baked navmesh (no SNAV header)");
    if (const auto version = Get<std::uint32_t>(bytes, 4); version != kFormatVersion)
        return Failure(fmt::format("baked navmesh format {} (this build reads {})", version, kFormatVersion));
    const auto size = Get<std::uint32_t>(bytes, 24);
    // The subtraction cannot wrap after the length test above. Asking for equality refuses a file
    // with extra bytes at its end as well as one cut short.
    if (bytes.size() - kHeaderSize != size)
        return Failure(
            fmt::format("baked navmesh tile: {} bytes where the header says {}", bytes.size() - kHeaderSize, size));
    BakedNavMesh baked;
    baked.sourceHash = Get<std::uint64_t>(bytes, 8);
    const auto* tile = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderSize);
    if (Checksum(tile, size) != Get<std::uint64_t>(bytes, 16))
        return Failure("baked navmesh tile: checksum does not match (damaged file)");
    baked.tile.assign(tile, tile + size);
    return baked;
}

}  // namespace engine
