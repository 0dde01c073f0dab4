/*
 * Bakes static triangles into Detour navigation mesh tiles. BakeNavMesh checks the input, has
 * OutOfReach work out the tile grid, shares the bits of a polygon reference between tiles and
 * polygons, and bins the triangles by tile. One TileBaker then takes the bins in turn, each
 * through Recast's heightfield, regions, contours and polygon meshes to a block of Detour bytes.
 * The baker keeps the current tile's box and triangle areas in its members, so it can work on one
 * tile at a time. Tiles with nothing walkable are left out, while a tile that fails ends the bake
 * with a message.
 */
#include "engine/navigation/nav_mesh_baker.h"

#include "engine/navigation/nav_tile_check.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace nw {

namespace {

// Recast's objects come from its own allocator and own inner arrays, so they must go back through
// the matching rcFree function and not through delete. Held this way, they are released on each
// early return below.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The bits that count `n` things (1 for 1 or 2, 14 for 16384).
int BitsFor(long long n) {
    // Starts at 1, so a mesh of a single tile still gets a bit. For 5 the loop passes 2 and 4 and
    // stops at 8, giving 3 bits. The bound of 62 keeps the shift within a long long.
    int bits = 1;
    while (bits < 62 && (1LL << bits) < n) ++bits;
    return bits;
}

// One tile: the triangles touching it, voxelised, filtered for what an agent can stand on and
// pass under, shrunk by the agent's radius, split into regions and traced into polygons.
class TileBaker {
public:
    // The vertices and settings are kept by reference and must outlive the baker; the bounds are
    // copied.
    TileBaker(const std::vector<float>& v, const NavBakeSettings& s, const float* bmin, const float* bmax, int maxPolys)
        : vertices_(v), s_(s), maxPolys_(maxPolys) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentSlope;
        // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
        // more able than the real one. With cells of 0.25, a height of 1.8 becomes 8 cells, a
        // climb of 0.4 becomes 1 and a radius of 0.4 becomes 2.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(12 / s.cellSize);
        cfg_.maxSimplificationError = 1.3f;
        // Both areas count cells, so their real size follows cellSize: at 0.25, isolated regions
        // under 64 cells (4 square metres) are dropped, and those under 400 (25 square metres) are
        // merged into a neighbour where possible.
        cfg_.minRegionArea = 8 * 8;
        cfg_.mergeRegionArea = 20 * 20;
        cfg_.maxVertsPerPoly = 6;
        cfg_.tileSize = s.tileSize;
        // Erosion eats inwards from the edge of the grid as if it were a wall. The border takes
        // that loss, with 3 cells to spare, so neighbouring tiles still meet. A tileSize of 64 and
        // a radius of 2 cells give a border of 5 and a grid 74 cells wide.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.detailSampleDist = s.cellSize * 6;
        cfg_.detailSampleMaxError = s.cellHeight;
        rcVcopy(meshMin_, bmin);
        rcVcopy(meshMax_, bmax);
    }

    float TileWorldSize() const { return static_cast<float>(cfg_.tileSize) * cfg_.cs; }
    float BorderWorldSize() const { return static_cast<float>(cfg_.borderSize) * cfg_.cs; }

    // False on a Recast failure; an empty `out` means the tile has nothing walkable.
    bool Bake(int tx, int ty, const std::vector<int>& triangles, std::vector<unsigned char>& out) {
        // Cleared first, so that the early returns of true below leave it empty, which the caller
        // reads as nothing walkable.
        out.clear();
        PlaceTile(tx, ty);
        if (triangles.empty()) return true;
        std::unique_ptr<rcCompactHeightfield, FreeCompact> chf = Walkable(triangles);
        if (!chf) return false;
        std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&ctx_, *chf, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *contours)) {
            return false;
        }
        if (contours->nconts == 0) return true;
        std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
        if (!mesh || !rcBuildPolyMesh(&ctx_, *contours, cfg_.maxVertsPerPoly, *mesh)) return false;
        std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
        // The detail mesh samples its heights from the compact heightfield, which is why chf is
        // kept alive until here.
        if (!detail ||
            !rcBuildPolyMeshDetail(&ctx_, *mesh, *chf, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *detail)) {
            return false;
        }
        if (mesh->npolys == 0) return true;
        // Detour tiles index vertices in 16 bits and polygons in the mesh's polygon bits.
        if (mesh->nverts >= 0xffff || mesh->npolys > maxPolys_) return false;
        // Recast leaves the flags at 0, and Detour's query filter passes a polygon only if it
        // shares a flag with the filter, so without this step no path would cross the tile.
        for (int i = 0; i < mesh->npolys; ++i) {
            mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        }
        return TileData(tx, ty, *mesh, *detail, out);
    }

private:
    // The tile's box, with the border Recast needs to see past its edges.
    void PlaceTile(int tx, int ty) {
        // Tiles lie in the x-z plane: ty counts along z, and the height range stays that of the
        // whole geometry. With tiles of 16 m, a border of 1.25 m and an origin of 0, tile 1 spans
        // 14.75 to 33.25.
        const float tile = TileWorldSize(), border = BorderWorldSize();
        rcVcopy(cfg_.bmin, meshMin_);
        rcVcopy(cfg_.bmax, meshMax_);
        cfg_.bmin[0] = meshMin_[0] + static_cast<float>(tx) * tile - border;
        cfg_.bmin[2] = meshMin_[2] + static_cast<float>(ty) * tile - border;
        cfg_.bmax[0] = meshMin_[0] + static_cast<float>(tx + 1) * tile + border;
        cfg_.bmax[2] = meshMin_[2] + static_cast<float>(ty + 1) * tile + border;
    }

    // The tile's walkable area as regions of a compact heightfield: the triangles rasterised,
    // what an agent cannot step over, under or beside filtered out, and the agent's radius
    // eroded from the edges. Null on a Recast failure.
    std::unique_ptr<rcCompactHeightfield, FreeCompact> Walkable(const std::vector<int>& triangles) {
        const int nverts = static_cast<int>(vertices_.size() / 3);
        const int ntris = static_cast<int>(triangles.size() / 3);
        std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch)) {
            return nullptr;
        }
        // rcMarkWalkableTriangles sets the triangles that are flat enough and leaves the others as
        // they are, so values from the previous tile must be wiped. Steep triangles are still
        // rasterised, as obstacles.
        areas_.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, vertices_.data(), nverts, triangles.data(), ntris,
                                areas_.data());
        if (!rcRasterizeTriangles(&ctx_, vertices_.data(), nverts, triangles.data(), areas_.data(), ntris, *solid,
                                  cfg_.walkableClimb)) {
            return nullptr;
        }
        // This filter makes low steps walkable again and would undo the ledge filter's work, so it
        // has to run before it.
        rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid, *chf)) return nullptr;
        solid.reset();
        // Erosion changes the areas that the distance field is computed from, and the regions grow
        // from that field, so these three steps keep this order.
        if (!rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *chf)) return nullptr;
        if (!rcBuildDistanceField(&ctx_, *chf)) return nullptr;
        if (!rcBuildRegions(&ctx_, *chf, cfg_.borderSize, cfg_.minRegionArea, cfg_.mergeRegionArea)) return nullptr;
        return chf;
    }

    // Detour's tile data for the polygon mesh and its detail.
    bool TileData(int tx, int ty, const rcPolyMesh& mesh, const rcPolyMeshDetail& detail,
                  std::vector<unsigned char>& out) {
        // Zeroing leaves the fields not set below, such as the off-mesh connections, as none.
        dtNavMeshCreateParams p;
        std::memset(&p, 0, sizeof(p));
        p.verts = mesh.verts;
        p.vertCount = mesh.nverts;
        p.polys = mesh.polys;
        p.polyAreas = mesh.areas;
        p.polyFlags = mesh.flags;
        p.polyCount = mesh.npolys;
        p.nvp = mesh.nvp;
        p.detailMeshes = detail.meshes;
        p.detailVerts = detail.verts;
        p.detailVertsCount = detail.nverts;
        p.detailTris = detail.tris;
        p.detailTriCount = detail.ntris;
        // Detour wants the agent in world units here, not the cell counts held in cfg_.
        p.walkableHeight = s_.agentHeight;
        p.walkableRadius = s_.agentRadius;
        p.walkableClimb = s_.agentClimb;
        p.tileX = tx;
        p.tileY = ty;
        p.tileLayer = 0;
        // The mesh's own box, from which Recast has already taken the border off; cfg_.bmin still
        // includes it.
        rcVcopy(p.bmin, mesh.bmin);
        rcVcopy(p.bmax, mesh.bmax);
        p.cs = cfg_.cs;
        p.ch = cfg_.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) return false;
        out.assign(data, data + size);
        dtFree(data);
        return true;
    }

    const std::vector<float>& vertices_;
    const NavBakeSettings& s_;
    int maxPolys_;
    rcConfig cfg_{};
    rcContext ctx_{false};
    float meshMin_[3];
    float meshMax_[3];
    std::vector<unsigned char> areas_;
};

// Why Recast and Detour could not take this geometry at these settings, or empty: every count
// below is worked out in doubles first, so no setting or coordinate overflows an int on the way.
std::string OutOfReach(const std::vector<float>& vertices, const NavBakeSettings& s, const float* bmin,
                       const float* bmax, int& tilesX, int& tilesY) {
    for (float v : vertices) {
        if (!std::isfinite(v)) return "a collider's geometry is not finite";
    }
    // The same rounding as rcCalcGridSize: 100 m at 0.25 gives 400.5, floored to 400 cells, and at
    // 64 cells a tile that makes 7 tiles.
    const double cells[2] = {(static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize + 0.5,
                             (static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize + 0.5};
    const double tiles[2] = {std::max(1.0, std::ceil(std::floor(cells[0]) / s.tileSize)),
                             std::max(1.0, std::ceil(std::floor(cells[1]) / s.tileSize))};
    if (tiles[0] * tiles[1] > kMaxNavTiles) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "the static geometry spans %.6g x %.6g m: at cellSize %g and tileSize %d that is %.6g x %.6g "
                      "tiles, more than the %d a mesh may have (raise cellSize or tileSize)",
                      static_cast<double>(bmax[0] - bmin[0]), static_cast<double>(bmax[2] - bmin[2]),
                      static_cast<double>(s.cellSize), s.tileSize, tiles[0], tiles[1], kMaxNavTiles);
        return text;
    }
    // Recast counts heights in cells of an int.
    if ((static_cast<double>(bmax[1]) - bmin[1]) / s.cellHeight > 1 << 30) {
        return "the static geometry is too tall for the surface's cellHeight";
    }
    // Within reach: the grid as Recast itself counts it, in floats.
    int gw = 0, gh = 0;
    // Floats can round to another cell count than the doubles above, so the tile limit is tested
    // once more on the final numbers.
    rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
    tilesX = std::max((gw + s.tileSize - 1) / s.tileSize, 1);
    tilesY = std::max((gh + s.tileSize - 1) / s.tileSize, 1);
    return tilesX * tilesY > kMaxNavTiles ? "the static geometry needs more tiles than a mesh may have" : std::string();
}

}  // namespace

// On false, `problem` says why and `out` may already hold parameters and some tiles; on true,
// `problem` is empty.
bool BakeNavMesh(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavBakeSettings& s,
                 BakedNavMesh& out, std::string& problem) {
    out = {};
    if (triangles.empty() || vertices.size() < 9) {
        problem = "there is no static geometry to walk on";
        return false;
    }
    // Written as negations so that NaN is refused too. OutOfReach divides by these sizes, so this
    // check comes first.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || s.tileSize < 8 || !(s.agentHeight > 0) || !(s.agentRadius >= 0)) {
        problem = "the surface's cell sizes, tile size and agent height must be above 0";
        return false;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), bmin, bmax);
    int tilesX = 1, tilesY = 1;
    problem = OutOfReach(vertices, s, bmin, bmax, tilesX, tilesY);
    if (!problem.empty()) return false;
    // A grid of 7 x 5 tiles needs 6 bits, hence room for 64 tiles, and the polygons of a tile get
    // what remains: the more tiles, the fewer polygons each may hold.
    const int tileBits = BitsFor(static_cast<long long>(tilesX) * tilesY);
    const int polyBits = kNavRefBits - tileBits;

    TileBaker baker(vertices, s, bmin, bmax, 1 << polyBits);
    float tile = baker.TileWorldSize(), border = baker.BorderWorldSize();
    // The same origin PlaceTile counts from, so tile x, y here is tile x, y to Detour.
    rcVcopy(out.params.orig, bmin);
    out.params.tileWidth = tile;
    out.params.tileHeight = tile;
    out.params.maxTiles = 1 << tileBits;
    out.params.maxPolys = 1 << polyBits;

    // Bin the triangles by the tiles (with their borders) their bounds touch.
    std::vector<std::vector<int>> binned(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY));
    size_t ntris = triangles.size() / 3;
    size_t nverts = vertices.size() / 3;
    for (size_t t = 0; t < ntris; ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int vi = triangles[t * 3 + static_cast<size_t>(k)];
            if (vi < 0 || static_cast<size_t>(vi) >= nverts) valid = false;
            if (!valid) break;
            const float* v = &vertices[static_cast<size_t>(vi) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // A triangle with an index outside the vertices is skipped and does not fail the bake.
        if (!valid) continue;
        // Widening by the border gives a tile the triangles just past its edge. With tiles of 16
        // and a border of 1.25, a triangle from 15 to 15.5 goes to tiles 0 and 1. The clamp holds
        // the widened range inside the grid at its outer edges.
        int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tile)), 0, tilesX - 1);
        int x1 = std::clamp(static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tile)), 0, tilesX - 1);
        int y0 = std::clamp(static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tile)), 0, tilesY - 1);
        int y1 = std::clamp(static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tile)), 0, tilesY - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                auto& bin = binned[static_cast<size_t>(y) * static_cast<size_t>(tilesX) + static_cast<size_t>(x)];
                bin.insert(bin.end(), triangles.begin() + static_cast<long>(t * 3),
                           triangles.begin() + static_cast<long>(t * 3 + 3));
            }
        }
    }

    for (int y = 0; y < tilesY; ++y) {
        for (int x = 0; x < tilesX; ++x) {
            NavMeshTileData tileData;
            tileData.x = x;
            tileData.y = y;
            const auto& bin = binned[static_cast<size_t>(y) * static_cast<size_t>(tilesX) + static_cast<size_t>(x)];
            if (!baker.Bake(x, y, bin, tileData.bytes)) {
                problem = "Recast could not bake tile " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
            // Since empty tiles are skipped, a tile's place comes from its x and y, not from its
            // position in the list.
            if (!tileData.bytes.empty()) out.tiles.push_back(std::move(tileData));
        }
    }
    if (out.tiles.empty()) {
        problem = "nothing in the scene is walkable for the surface's agent";
        return false;
    }
    return true;
}

}  // namespace nw
