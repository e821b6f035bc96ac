#pragma once
// CheckNavTile: the structure of a Detour tile checked before Detour sees it. Detour
// trusts its data: a count past the tile's size, a vertex or neighbour index out of
// range or a bounding-volume escape past the tree make it read and write out of bounds,
// and a polygon that is not convex or a neighbour that does not name the polygon back
// sends its raycast round in a circle for ever. A baked tile comes from a file, so it is
// checked as outside input.
//
//   if (const Result<> checked = CheckNavTile(data, size); !checked) return Failure(checked.error());
#include "engine/core/Result.h"

#include <cstddef>

namespace engine {

/// Success when `tile` is a whole Detour tile of this Detour version whose sections fit
/// its size, whose indices stay in range, whose ground polygons are convex and wound as
/// Recast winds them and whose neighbours lie across a shared edge; else the fault
/// ("navmesh tile: ...").
Result<> CheckNavTile(const unsigned char* tile, std::size_t size);

}  // namespace engine
