#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/mesh_library.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace nw {

namespace {
uint64_t HashHeights(const TerrainCollider& c) {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(c.resolution);
    for (float v : c.heights) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}
// The margin around the view's wedge on the ground: what the near plane still shows beside the
// eye, and a tuft's blades reaching out of its cell.
constexpr float kWedgeMargin = 2.0f;

// Bands of rows drawn as one call each: enough to follow the wedge's slant, few enough that the
// calls stay cheap.
constexpr int kMostBands = 32;

// The outline of the seen ground as a convex polygon: the eye and the arc of the wedge, or the
// whole circle when there is no wedge (looking down, or a view wider than a half-turn). The arc
// is sampled finely enough that its chords stay within the margin of the true arc. Returns the
// number of corners written.
constexpr int kMostCorners = 48;
int SeenOutline(glm::vec2 eye, glm::vec2 forward, float halfAngle, float distance, glm::vec2 (&out)[kMostCorners]) {
    const float len = glm::length(forward);
    const bool wedge = len > 0.2f && halfAngle < 1.4f;
    const float centre = wedge ? std::atan2(forward.y, forward.x) : 0.0f;
    const float from = wedge ? centre - halfAngle : 0.0f, span = wedge ? 2 * halfAngle : 6.2831853f;
    const int first = wedge ? 1 : 0;
    if (wedge) out[0] = eye;
    const int steps = kMostCorners - 1 - first;
    for (int k = 0; k <= steps; ++k) {
        const float a = from + span * static_cast<float>(k) / static_cast<float>(steps);
        out[first + k] = eye + glm::vec2(std::cos(a), std::sin(a)) * distance;
    }
    return first + steps + 1;
}

}  // namespace

TerrainRenderer::~TerrainRenderer() {
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    for (DetailLayer& d : details_) {
        glDeleteVertexArrays(1, &d.vao);
        GLuint b[] = {d.vbo, d.ibo};
        glDeleteBuffers(2, b);
    }
    GLuint textures[] = {heights_, wear_};
    glDeleteTextures(2, textures);
}

void TerrainRenderer::SyncWear(const Terrain* terrain) {
    const int n = terrain ? terrain->wearResolution : 0;
    const bool usable = n >= 2 && terrain->wear.size() == static_cast<size_t>(n) * static_cast<size_t>(n);
    // Like the heights: the same buffer is taken to hold the same wear, and equal contents in
    // another buffer are not uploaded again; a hash of 0 stands for "no wear".
    const float* data = usable ? terrain->wear.data() : nullptr;
    if (wear_ && data == wearData_ && n == wearSide_) return;
    wearData_ = data;
    wearSide_ = n;
    uint64_t hash = 0;
    if (usable) {
        hash = 1469598103934665603ull ^ static_cast<uint64_t>(n);
        for (float v : terrain->wear) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
        hash |= 1;
    }
    if (wear_ && hash == wearHash_) return;
    wearHash_ = hash;
    if (!wear_) glGenTextures(1, &wear_);
    const int side = usable ? n : 1;
    wearBytes_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    if (usable) {
        for (size_t i = 0; i < wearBytes_.size(); ++i) {
            const float v = std::isfinite(terrain->wear[i]) ? std::clamp(terrain->wear[i], 0.0f, 1.0f) : 0.0f;
            wearBytes_[i] = static_cast<uint8_t>(std::lround(v * 255));
        }
    }
    glBindTexture(GL_TEXTURE_2D, wear_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, wearBytes_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

float TerrainRenderer::HeightAt(glm::vec2 xz) const {
    if (samples_ < 2 || scaled_.size() != samples_ * samples_) return base_;
    const float last = static_cast<float>(samples_ - 1);
    const float fx = std::clamp((xz.x - origin_.x) / size_.x, 0.0f, 1.0f) * last;
    const float fz = std::clamp((xz.y - origin_.y) / size_.y, 0.0f, 1.0f) * last;
    const size_t x0 = std::min(static_cast<size_t>(fx), samples_ - 2), z0 = std::min(static_cast<size_t>(fz), samples_ - 2);
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    auto at = [&](size_t x, size_t z) { return scaled_[z * samples_ + x]; };
    const float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    const float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return base_ + a + (b - a) * tz;
}

void TerrainRenderer::AddDetail(const MeshData& mesh, float spacing, float reach) {
    if (mesh.indices.empty()) return;
    DetailLayer d;
    d.spacing = std::max(0.1f, spacing);
    d.reach = std::clamp(reach, 0.0f, 1.0f);
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    glGenBuffers(1, &d.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttributes();
    glGenBuffers(1, &d.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    d.indices = static_cast<int>(mesh.indices.size());
    glBindVertexArray(0);
    details_.push_back(d);
}

TerrainRenderer::GrassBlock TerrainRenderer::GrassCells(glm::vec2 eye, glm::vec2 forward, float halfAngle,
                                                        float distance, float minSpacing) {
    GrassBlock b;
    // At most about 130 tufts across the circle: near tufts stay dense, a long distance spreads
    // them thinner rather than multiplying the vertex work.
    b.spacing = std::max(minSpacing, 2.0f * distance / 130.0f);
    glm::vec2 lo = eye - glm::vec2(distance), hi = eye + glm::vec2(distance);
    const float len = glm::length(forward);
    if (len > 0.2f && halfAngle < 1.4f) {
        // The wedge: the eye, both edges of the view and wherever its arc reaches furthest
        // along an axis, with a margin for what the near plane still shows beside the eye.
        const glm::vec2 f = forward / len;
        const float centre = std::atan2(f.y, f.x);
        lo = hi = eye;
        auto take = [&](float angle) {
            const glm::vec2 p = eye + glm::vec2(std::cos(angle), std::sin(angle)) * distance;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        };
        take(centre - halfAngle);
        take(centre + halfAngle);
        for (int k = -4; k <= 4; ++k) {  // the axis directions, whichever turn of the circle
            const float axis = static_cast<float>(k) * 1.5707963f;
            if (std::fabs(axis - centre) <= halfAngle) take(axis);
        }
        lo -= glm::vec2(kWedgeMargin);
        hi += glm::vec2(kWedgeMargin);
    }
    b.minX = static_cast<int>(std::floor(lo.x / b.spacing));
    b.minZ = static_cast<int>(std::floor(lo.y / b.spacing));
    b.columns = static_cast<int>(std::ceil(hi.x / b.spacing)) - b.minX + 1;
    b.rows = static_cast<int>(std::ceil(hi.y / b.spacing)) - b.minZ + 1;
    return b;
}

void TerrainRenderer::GrassStrips(glm::vec2 eye, glm::vec2 forward, float halfAngle, float distance,
                                  const GrassBlock& block, std::vector<GrassBlock>& out, float hollow) {
    out.clear();
    if (block.columns <= 0 || block.rows <= 0 || !(block.spacing > 0)) return;
    glm::vec2 outline[kMostCorners];
    const int corners = SeenOutline(eye, forward, halfAngle, distance, outline);
    const float s = block.spacing;
    const int band = (block.rows + kMostBands - 1) / kMostBands;
    for (int z0 = block.minZ, rows = 0; z0 < block.minZ + block.rows; z0 += rows) {
        rows = std::min(band, block.minZ + block.rows - z0);
        // Across the hollow a band is one row, so that its hole is as wide as the row allows.
        if (hollow > 0 && (static_cast<float>(z0) - 0.5f) * s < eye.y + hollow &&
            (static_cast<float>(z0 + rows) - 0.5f) * s > eye.y - hollow) {
            rows = 1;
        }
        // A cell's tuft lies within half a spacing of the cell's point; the margin on top.
        const float zLo = (static_cast<float>(z0) - 0.5f) * s - kWedgeMargin;
        const float zHi = (static_cast<float>(z0 + rows) - 0.5f) * s + kWedgeMargin;
        // The outline's x extent within the band: its corners inside and its edges' crossings.
        float xLo = INFINITY, xHi = -INFINITY;
        for (int i = 0; i < corners; ++i) {
            const glm::vec2 a = outline[i], b = outline[(i + 1) % corners];
            if (a.y >= zLo && a.y <= zHi) {
                xLo = std::min(xLo, a.x);
                xHi = std::max(xHi, a.x);
            }
            for (float z : {zLo, zHi}) {
                if ((a.y < z) == (b.y < z)) continue;
                const float x = a.x + (b.x - a.x) * (z - a.y) / (b.y - a.y);
                xLo = std::min(xLo, x);
                xHi = std::max(xHi, x);
            }
        }
        if (!(xLo <= xHi)) continue;
        const int lo = std::max(block.minX, static_cast<int>(std::ceil((xLo - kWedgeMargin) / s - 0.5f)));
        const int hi = std::min(block.minX + block.columns - 1,
                                static_cast<int>(std::floor((xHi + kWedgeMargin) / s + 0.5f)));
        if (hi < lo) continue;
        // The hollow's chord across the band where it is narrowest, and the cells wholly within it.
        int holeLo = hi + 1, holeHi = hi;
        const float zIn = (static_cast<float>(z0) - 0.5f) * s, zOut = (static_cast<float>(z0 + rows) - 0.5f) * s;
        const float dz = std::max(std::fabs(zIn - eye.y), std::fabs(zOut - eye.y));
        if (hollow > dz) {
            const float half = std::sqrt(hollow * hollow - dz * dz);
            holeLo = std::max(lo, static_cast<int>(std::ceil((eye.x - half) / s + 0.5f)));
            holeHi = std::min(hi, static_cast<int>(std::floor((eye.x + half) / s - 0.5f)));
        }
        if (holeHi < holeLo) {
            out.push_back({s, lo, z0, hi - lo + 1, rows});
            continue;
        }
        if (holeLo > lo) out.push_back({s, lo, z0, holeLo - lo, rows});
        if (hi > holeHi) out.push_back({s, holeHi + 1, z0, hi - holeHi, rows});
    }
}

bool TerrainRenderer::Sync(const TerrainCollider& c) {
    const size_t n = static_cast<size_t>(std::max(0, c.resolution));
    if (n < 2 || c.heights.size() != n * n || !(c.width > 0) || !(c.depth > 0)) return false;
    const Transform& t = c.GetTransform();
    const Vec3 p = t.Position(), s = t.LossyScale();
    glm::vec2 origin{p.x, p.z}, size{c.width * s.x, c.depth * s.z};
    if (&c == source_ && c.heights.data() == sourceData_ && c.heights.size() == sourceSize_ && origin == origin_ &&
        size == size_ && base_ == p.y && indexCount_ > 0) {
        return true;
    }
    // The same buffer may have been refilled in place: compare the contents before rebuilding.
    const uint64_t hash = HashHeights(c);
    if (&c == source_ && hash == sourceHash_ && origin == origin_ && size == size_ && base_ == p.y && indexCount_ > 0) {
        sourceData_ = c.heights.data();
        sourceSize_ = c.heights.size();
        return true;
    }
    source_ = &c;
    sourceData_ = c.heights.data();
    sourceSize_ = c.heights.size();
    sourceHash_ = hash;
    origin_ = origin;
    size_ = size;
    base_ = p.y;

    mesh_.Clear();
    const float dx = size.x / static_cast<float>(n - 1), dz = size.y / static_cast<float>(n - 1);
    auto h = [&](size_t xi, size_t zi) { return c.heights[std::min(zi, n - 1) * n + std::min(xi, n - 1)] * s.y; };
    for (size_t zi = 0; zi < n; ++zi) {
        for (size_t xi = 0; xi < n; ++xi) {
            float hl = h(xi == 0 ? 0 : xi - 1, zi), hr = h(xi + 1, zi);
            float hd = h(xi, zi == 0 ? 0 : zi - 1), hu = h(xi, zi + 1);
            glm::vec3 normal = glm::normalize(glm::vec3((hl - hr) / (2 * dx), 1, (hd - hu) / (2 * dz)));
            glm::vec3 pos{origin.x + dx * static_cast<float>(xi), p.y + h(xi, zi), origin.y + dz * static_cast<float>(zi)};
            mesh_.vertices.push_back({pos, normal, {0, 0}, static_cast<float>(Surface::Ground), 0});
        }
    }
    BuildTiles(mesh_, n, tiles_);
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glGenTextures(1, &heights_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(MeshVertex)),
                 mesh_.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(uint32_t)),
                 mesh_.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(mesh_.indices.size());

    scaled_ = c.heights;
    for (float& v : scaled_) v *= s.y;
    samples_ = n;
    glBindTexture(GL_TEXTURE_2D, heights_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, static_cast<GLsizei>(n), static_cast<GLsizei>(n), 0, GL_RED, GL_FLOAT,
                 scaled_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void TerrainRenderer::BuildTiles(MeshData& mesh, size_t n, std::vector<Tile>& tiles) {
    // The quads tile by tile, so that each tile is one run of indices.
    tiles.clear();
    mesh.indices.clear();
    if (n < 2 || mesh.vertices.size() < n * n) return;
    const size_t quads = n - 1, side = static_cast<size_t>(kTileQuads);
    for (size_t tz = 0; tz < quads; tz += side) {
        for (size_t tx = 0; tx < quads; tx += side) {
            Tile tile;
            tile.first = static_cast<int>(mesh.indices.size());
            tile.lo = glm::vec3(INFINITY);
            tile.hi = glm::vec3(-INFINITY);
            for (size_t zi = tz; zi < std::min(quads, tz + side); ++zi) {
                for (size_t xi = tx; xi < std::min(quads, tx + side); ++xi) {
                    uint32_t a = static_cast<uint32_t>(zi * n + xi), b = a + 1;
                    uint32_t cc = static_cast<uint32_t>((zi + 1) * n + xi), d = cc + 1;
                    mesh.indices.insert(mesh.indices.end(), {a, cc, d, a, d, b});
                    for (uint32_t v : {a, b, cc, d}) {
                        tile.lo = glm::min(tile.lo, mesh.vertices[v].position);
                        tile.hi = glm::max(tile.hi, mesh.vertices[v].position);
                    }
                }
            }
            tile.count = static_cast<int>(mesh.indices.size()) - tile.first;
            tiles.push_back(tile);
        }
    }
}

bool TerrainRenderer::BoxInView(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi) {
    // Each plane of the clip volume as a row combination (w + x >= 0, w - x >= 0, ...); a box is
    // out when even its corner furthest along the plane's normal lies behind it.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec4 plane = row[3] + sign * row[axis];
            const glm::vec3 far{plane.x >= 0 ? hi.x : lo.x, plane.y >= 0 ? hi.y : lo.y, plane.z >= 0 ? hi.z : lo.z};
            if (glm::dot(glm::vec3(plane), far) + plane.w < 0) return false;
        }
    }
    return true;
}

int TerrainRenderer::DrawGround(GLuint instances, size_t offset, const glm::mat4& viewProjection) const {
    if (!indexCount_) return 0;
    glBindVertexArray(vao_);
    PointInstanceAttributes(instances, offset);
    // Neighbouring seen tiles follow each other in the index buffer: one call for each run.
    int calls = 0, runFirst = 0, runCount = 0;
    auto flush = [&] {
        if (runCount == 0) return;
        glDrawElementsInstanced(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(runFirst) * sizeof(uint32_t)), 1);
        ++calls;
        runCount = 0;
    };
    for (const Tile& t : tiles_) {
        if (!BoxInView(viewProjection, t.lo, t.hi)) {
            flush();
            continue;
        }
        if (runCount > 0 && runFirst + runCount == t.first) {
            runCount += t.count;
        } else {
            flush();
            runFirst = t.first;
            runCount = t.count;
        }
    }
    flush();
    return calls;
}

}  // namespace nw
