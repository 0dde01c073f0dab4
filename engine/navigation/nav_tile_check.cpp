#include "engine/navigation/nav_tile_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace nw {

namespace {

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
        if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount)) {
            return why = "the detail of polygon " + std::to_string(i) + " lies outside its arrays", false;
        }
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = data + at.detailTris + 4 * (size_t{d.triBase} + t);
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= p.vertCount + d.vertCount) {
                    return why = "a detail triangle of polygon " + std::to_string(i) + " names a missing corner", false;
                }
            }
        }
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

bool CoordinatesFinite(const unsigned char* data, const dtMeshHeader& h, const Layout& at) {
    for (uint64_t from : {at.verts, at.detailVerts}) {
        const int count = from == at.verts ? h.vertCount : h.detailVertCount;
        for (int i = 0; i < count * 3; ++i) {
            float v;
            std::memcpy(&v, data + from + 4 * static_cast<size_t>(i), sizeof v);
            if (!std::isfinite(v)) return false;
        }
    }
    return true;
}

}  // namespace

bool CheckNavMeshParams(const dtNavMeshParams& p, std::string& why) {
    if (!Finite(p.orig, 3) || !std::isfinite(p.tileWidth) || !std::isfinite(p.tileHeight) || !(p.tileWidth > 0) ||
        !(p.tileHeight > 0)) {
        return why = "its origin or tile size is not a positive finite number", false;
    }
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
           TreeHolds(data, h, at, why) && (CoordinatesFinite(data, h, at) || (why = "a corner is not finite", false));
}

}  // namespace nw
