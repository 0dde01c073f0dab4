#include "engine/navigation/nav_tile_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace nw {

namespace {

constexpr float kMaxNavCoordinate = 1e7f;  // metres
constexpr float kMaxNavTileSize = 1e5f;    // metres
// Detour visits every place of its tile grid that a query's box covers, tiles there or not: a
// forged tile a hundred-millionth of a metre wide made one query of an empty mesh take minutes.
// The baker's smallest tile is 8 cells of 0.01 m.
constexpr float kMinNavTileSize = 0.05f;   // metres

// Detour's own layout rule: every part of a tile starts at a multiple of four bytes.
uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

int BitsFor(uint64_t n) {
    int bits = 0;
    while ((uint64_t{1} << bits) < n) ++bits;
    return bits;
}

bool Finite(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// The tile's parts, as byte offsets of the data Detour will patch its pointers into.
struct Layout {
    uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

bool CountsFit(const dtMeshHeader& h, size_t size, Layout& at, std::string& why) {
    const int counts[] = {h.polyCount,      h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts) {
        if (c < 0) return why = "a negative count", false;
    }
    // In 64 bits: forged counts must not wrap the sum back to the file's size.
    at.verts = Align4(sizeof(dtMeshHeader));
    at.polys = at.verts + Align4(uint64_t{12} * static_cast<uint64_t>(h.vertCount));
    at.links = at.polys + Align4(sizeof(dtPoly) * static_cast<uint64_t>(h.polyCount));
    at.detailMeshes = at.links + Align4(sizeof(dtLink) * static_cast<uint64_t>(h.maxLinkCount));
    at.detailVerts = at.detailMeshes + Align4(sizeof(dtPolyDetail) * static_cast<uint64_t>(h.detailMeshCount));
    at.detailTris = at.detailVerts + Align4(uint64_t{12} * static_cast<uint64_t>(h.detailVertCount));
    at.bvTree = at.detailTris + Align4(uint64_t{4} * static_cast<uint64_t>(h.detailTriCount));
    at.offMesh = at.bvTree + Align4(sizeof(dtBVNode) * static_cast<uint64_t>(h.bvNodeCount));
    at.end = at.offMesh + Align4(sizeof(dtOffMeshConnection) * static_cast<uint64_t>(h.offMeshConCount));
    if (at.end != size) {
        return why = "its counts describe " + std::to_string(at.end) + " bytes, the tile has " + std::to_string(size),
               false;
    }
    return true;
}

bool HeaderHolds(const dtMeshHeader& h, const dtNavMeshParams& params, int x, int y, std::string& why) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return why = "not a Detour tile", false;
    if (h.x != x || h.y != y || h.layer != 0) return why = "its place differs from the file's", false;
    if (h.polyCount < 1 || h.polyCount > params.maxPolys) return why = "its polygons exceed the mesh's", false;
    // Detour links its free list from the last link: a tile without links would write before it.
    if (h.maxLinkCount < 1) return why = "it has no links", false;
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return why = "it has off-mesh connections", false;
    if (h.detailMeshCount != h.polyCount) return why = "not one detail mesh per polygon", false;
    const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    if (!Finite(floats, 4) || !Finite(h.bmin, 3) || !Finite(h.bmax, 3)) return why = "a number is not finite", false;
    if (std::fabs(h.bmin[1]) > kMaxNavCoordinate || std::fabs(h.bmax[1]) > kMaxNavCoordinate) {
        return why = "its heights are beyond the world", false;
    }
    for (int k = 0; k < 3; ++k) {
        // Detour quantises query boxes into 16 bits with this factor.
        if (!(h.bmin[k] <= h.bmax[k]) || !(h.bvQuantFactor > 0) ||
            static_cast<double>(h.bmax[k] - h.bmin[k]) * h.bvQuantFactor > 65535.0) {
            return why = "its bounds or their quantisation are wrong", false;
        }
    }
    return true;
}

bool PolygonsHold(const unsigned char* data, const dtMeshHeader& h, const Layout& at, std::string& why) {
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, data + at.polys + sizeof(dtPoly) * static_cast<size_t>(i), sizeof p);
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) {
            return why = "polygon " + std::to_string(i) + " is not a ground polygon of 3 to 6 corners", false;
        }
        for (int j = 0; j < p.vertCount; ++j) {
            const bool external = (p.neis[j] & DT_EXT_LINK) != 0;
            // An outer edge names the side of the tile it leaves by (0..7).
            if (p.verts[j] >= h.vertCount || (!external && p.neis[j] > h.polyCount) ||
                (external && (p.neis[j] & 0xff) > 7)) {
                return why = "polygon " + std::to_string(i) + " names a corner or neighbour it does not have", false;
            }
        }
        dtPolyDetail d;
        std::memcpy(&d, data + at.detailMeshes + sizeof(dtPolyDetail) * static_cast<size_t>(i), sizeof d);
        // Detour finds heights on these triangles and falls back to their edges: none is no answer.
        if (d.triCount == 0 || uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount)) {
            return why = "the detail of polygon " + std::to_string(i) + " lies outside its arrays", false;
        }
        // Off the polygon, Detour takes the nearest point on the detail's outline: it needs one.
        bool outlined = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = data + at.detailTris + 4 * (size_t{d.triBase} + t);
            for (int e = 0; e < 3; ++e) outlined = outlined || (dtGetDetailTriEdgeFlags(tri[3], e) & DT_DETAIL_EDGE_BOUNDARY);
            // Three different corners: Detour looks for the nearest edge among those it counts
            // once, and a triangle of one corner repeated has none.
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= p.vertCount + d.vertCount || tri[k] == tri[(k + 1) % 3]) {
                    return why = "a detail triangle of polygon " + std::to_string(i) + " names a missing corner", false;
                }
            }
        }
        if (!outlined) return why = "the detail of polygon " + std::to_string(i) + " has no outline", false;
    }
    return true;
}

bool TreeHolds(const unsigned char* data, const dtMeshHeader& h, const Layout& at, std::string& why) {
    for (int n = 0; n < h.bvNodeCount; ++n) {
        dtBVNode node;
        std::memcpy(&node, data + at.bvTree + sizeof(dtBVNode) * static_cast<size_t>(n), sizeof node);
        // A leaf names a polygon; an inner node skips its subtree, never past the end.
        const bool fits = node.i >= 0 ? node.i < h.polyCount : -static_cast<int64_t>(node.i) <= h.bvNodeCount - n;
        if (!fits) return why = "bounding-volume node " + std::to_string(n) + " points outside the tree", false;
    }
    return true;
}

// Every corner, of the polygons and of their detail, inside the tile's box: then every distance
// Detour squares stays finite.
bool CornersInside(const unsigned char* data, const dtMeshHeader& h, const Layout& at) {
    const float slack = 1e-3f * (h.bmax[0] - h.bmin[0]) + 1e-3f;
    for (uint64_t from : {at.verts, at.detailVerts}) {
        const int count = from == at.verts ? h.vertCount : h.detailVertCount;
        for (int i = 0; i < count; ++i) {
            float v[3];
            std::memcpy(v, data + from + 12 * static_cast<size_t>(i), sizeof v);
            for (int k = 0; k < 3; ++k) {
                if (!(v[k] >= h.bmin[k] - slack && v[k] <= h.bmax[k] + slack)) return false;
            }
        }
    }
    return true;
}

struct Corner {
    float x, z;
};

Corner CornerOf(const unsigned char* data, const Layout& at, unsigned short vertex) {
    float v[3];
    std::memcpy(v, data + at.verts + 12 * size_t{vertex}, sizeof v);
    return {v[0], v[2]};
}

dtPoly PolygonOf(const unsigned char* data, const Layout& at, int i) {
    dtPoly p;
    std::memcpy(&p, data + at.polys + sizeof(dtPoly) * static_cast<size_t>(i), sizeof p);
    return p;
}

// Twice the signed area of a, b, c across the ground, as Detour reckons it.
double Turn(Corner a, Corner b, Corner c) {
    return (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.z) - a.z) -
           (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.z) - a.z);
}

// Detour walks a ray from polygon to polygon across their shared edges and stops only where the
// ray ends or meets a wall, so the tiles must tile the ground as Recast makes them: each polygon
// convex and wound as Recast winds them, each inner edge shared with a neighbour that names it
// back across the same two corners, each outer edge on the side of the tile it leaves by, and
// the tile where the mesh's grid puts it. Otherwise a forged tile can send a ray round a loop
// that never ends.
bool GeometryHolds(const unsigned char* data, const dtMeshHeader& h, const dtNavMeshParams& params, const Layout& at,
                   std::string& why) {
    const double slack = 1e-3 * params.tileWidth;
    const double sides[4] = {params.orig[0] + static_cast<double>(h.x) * params.tileWidth,
                             params.orig[0] + (static_cast<double>(h.x) + 1) * params.tileWidth,
                             params.orig[2] + static_cast<double>(h.y) * params.tileHeight,
                             params.orig[2] + (static_cast<double>(h.y) + 1) * params.tileHeight};
    if (std::fabs(h.bmin[0] - sides[0]) > slack || std::fabs(h.bmax[0] - sides[1]) > slack ||
        std::fabs(h.bmin[2] - sides[2]) > slack || std::fabs(h.bmax[2] - sides[3]) > slack) {
        return why = "its bounds are not its place in the mesh's grid", false;
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly p = PolygonOf(data, at, i);
        const int n = p.vertCount;
        double area = 0;
        for (int j = 0; j < n; ++j) {
            const Corner a = CornerOf(data, at, p.verts[j]), b = CornerOf(data, at, p.verts[(j + 1) % n]);
            const Corner c = CornerOf(data, at, p.verts[(j + 2) % n]);
            const double turn = Turn(a, b, c);
            const double scale = std::hypot(b.x - a.x, b.z - a.z) * std::hypot(c.x - b.x, c.z - b.z);
            if (turn < -1e-4 * scale) return why = "polygon " + std::to_string(i) + " is not convex", false;
            area += Turn(CornerOf(data, at, p.verts[0]), a, b);
            if (a.x < sides[0] - slack || a.x > sides[1] + slack || a.z < sides[2] - slack || a.z > sides[3] + slack) {
                return why = "polygon " + std::to_string(i) + " lies outside its tile", false;
            }
            const unsigned short nei = p.neis[j];
            if (nei & DT_EXT_LINK) {
                const int dir = nei & 0xff;
                const int axis = dir == 0 || dir == 4 ? 0 : 2;
                const double side = dir == 0 ? sides[1] : dir == 4 ? sides[0] : dir == 2 ? sides[3] : sides[2];
                const double ea = axis == 0 ? a.x : a.z, eb = axis == 0 ? b.x : b.z;
                if ((dir & 1) || std::fabs(ea - side) > slack || std::fabs(eb - side) > slack) {
                    return why = "an outer edge of polygon " + std::to_string(i) + " is not on its side", false;
                }
            } else if (nei != 0) {
                const int k = nei - 1;
                const dtPoly q = PolygonOf(data, at, k);
                bool named = false;
                for (int m = 0; m < q.vertCount && !named; ++m) {
                    named = q.verts[m] == p.verts[(j + 1) % n] && q.verts[(m + 1) % q.vertCount] == p.verts[j] &&
                            q.neis[m] == i + 1;
                }
                if (k == i || !named) return why = "polygon " + std::to_string(i) + " and its neighbour disagree", false;
            }
        }
        if (!(area > 0)) return why = "polygon " + std::to_string(i) + " has no area", false;
    }
    return true;
}

}  // namespace

bool CheckNavMeshParams(const dtNavMeshParams& p, std::string& why) {
    // Far beyond any scene, and small enough that Detour's squared distances stay finite.
    for (float o : p.orig) {
        if (!(std::fabs(o) <= kMaxNavCoordinate)) return why = "its origin is beyond the world", false;
    }
    const auto sane = [](float size) { return size >= kMinNavTileSize && size <= kMaxNavTileSize; };
    if (!sane(p.tileWidth) || !sane(p.tileHeight)) return why = "its tile size is not from 0.05 m to 100000 m", false;
    if (p.maxTiles < 1 || p.maxTiles > kMaxNavTiles || p.maxPolys < 1) return why = "its tile or polygon count is out of range", false;
    const int bits = BitsFor(static_cast<uint64_t>(p.maxTiles)) + BitsFor(static_cast<uint64_t>(p.maxPolys));
    if (bits > kNavRefBits) return why = "its tiles and polygons need more than 22 bits of reference", false;
    return true;
}

bool CheckNavMeshTile(const unsigned char* data, size_t size, const dtNavMeshParams& params, int x, int y,
                      std::string& why) {
    dtMeshHeader h;
    if (size < sizeof h) return why = "shorter than its header", false;
    std::memcpy(&h, data, sizeof h);
    Layout at{};
    return HeaderHolds(h, params, x, y, why) && CountsFit(h, size, at, why) && PolygonsHold(data, h, at, why) &&
           TreeHolds(data, h, at, why) && (CornersInside(data, h, at) || (why = "a corner lies outside the tile", false)) &&
           GeometryHolds(data, h, params, at, why);
}

}  // namespace nw
