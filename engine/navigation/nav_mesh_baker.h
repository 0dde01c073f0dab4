// Bakes a tiled navigation mesh from world-space triangles with Recast, tile by tile, into the
// Detour tile data a dtNavMesh loads.
#pragma once

#include <DetourNavMesh.h>

#include <string>
#include <vector>

namespace nw {

struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float agentSlope = 45;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 128;
};

struct NavMeshTileData {
    int x = 0;
    int y = 0;
    std::vector<unsigned char> bytes;  // as dtCreateNavMeshData made it
};

struct BakedNavMesh {
    dtNavMeshParams params{};
    std::vector<NavMeshTileData> tiles;
};

// Every polygon of a baked mesh carries this flag; the default query filter walks only flagged
// polygons.
inline constexpr unsigned short kWalkFlag = 1;

// `vertices`: three floats each; `triangles`: three vertex indices each, wound so that walkable
// faces have (v1 - v0) x (v2 - v0) pointing up. False with `problem` when nothing walkable
// came out or Recast refused the input.
bool BakeNavMesh(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavBakeSettings& settings,
                 BakedNavMesh& out, std::string& problem);

}  // namespace nw
