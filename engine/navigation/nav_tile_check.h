// What Detour takes on trust, checked before it sees it: the mesh's parameters against Detour's
// own limits, and each tile's header, counts and indices against the bytes that hold them. A
// cache file is the only source of tiles besides the baker, and a file can say anything (its
// checksum only says the bytes are the ones written), so nothing of one reaches Detour unchecked.
#pragma once

#include <DetourNavMesh.h>

#include <cstddef>
#include <string>

namespace nw {

// The most tiles a mesh may have, as the baker and Detour's 32-bit polygon references allow:
// 14 bits of tile, 8 of polygon, 10 of salt.
inline constexpr int kMaxNavTileBits = 14;
inline constexpr int kMaxNavTiles = 1 << kMaxNavTileBits;
inline constexpr int kNavRefBits = 22;  // tile and polygon bits together

// False with `why` when Detour's init could refuse the parameters or be made to allocate
// beyond the mesh's limits.
bool CheckNavMeshParams(const dtNavMeshParams& params, std::string& why);

// False with `why` unless `data` is one tile Detour can add and query safely: the header's magic
// and version, the place (x, y) the file gives it, every count against `size` (the layout
// Detour computes must fill the bytes exactly), polygons within the mesh's polygon bits, every
// vertex, neighbour, detail and tree index within its array, finite coordinates, and ground
// tiled the way Recast tiles it (convex polygons, neighbours that name each other across one
// shared edge, outer edges on the tile's sides, the tile at its place in the mesh's grid), so
// that Detour's walks from polygon to polygon end. Tiles of this game have no off-mesh
// connections.
bool CheckNavMeshTile(const unsigned char* data, size_t size, const dtNavMeshParams& params, int x, int y,
                      std::string& why);

}  // namespace nw
