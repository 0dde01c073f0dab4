#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/mesh_library.h"
#include "platform/physics.h"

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
}  // namespace

TerrainRenderer::~TerrainRenderer() {
    GLuint arrays[] = {vao_, grassVao_};
    glDeleteVertexArrays(2, arrays);
    GLuint buffers[] = {vbo_, ibo_, grassVbo_, grassIbo_};
    glDeleteBuffers(4, buffers);
    if (heights_) glDeleteTextures(1, &heights_);
}

void TerrainRenderer::BuildGrass(const MeshData& tuft) {
    if (tuft.indices.empty()) return;
    glGenVertexArrays(1, &grassVao_);
    glBindVertexArray(grassVao_);
    glGenBuffers(1, &grassVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, grassVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tuft.vertices.size() * sizeof(MeshVertex)),
                 tuft.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttributes();
    glGenBuffers(1, &grassIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grassIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tuft.indices.size() * sizeof(uint32_t)),
                 tuft.indices.data(), GL_STATIC_DRAW);
    grassIndices_ = static_cast<int>(tuft.indices.size());
    glBindVertexArray(0);
}

TerrainRenderer::GrassBlock TerrainRenderer::GrassCells(glm::vec2 eye, glm::vec2 forward, float halfAngle,
                                                        float distance) {
    GrassBlock b;
    // At most about 130 tufts across the circle: near tufts stay dense, a long distance spreads
    // them thinner rather than multiplying the vertex work.
    b.spacing = std::max(0.7f, 2.0f * distance / 130.0f);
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
        lo -= glm::vec2(2.0f);
        hi += glm::vec2(2.0f);
    }
    b.minX = static_cast<int>(std::floor(lo.x / b.spacing));
    b.minZ = static_cast<int>(std::floor(lo.y / b.spacing));
    b.columns = static_cast<int>(std::ceil(hi.x / b.spacing)) - b.minX + 1;
    b.rows = static_cast<int>(std::ceil(hi.y / b.spacing)) - b.minZ + 1;
    return b;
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
    for (size_t zi = 0; zi + 1 < n; ++zi) {
        for (size_t xi = 0; xi + 1 < n; ++xi) {
            uint32_t a = static_cast<uint32_t>(zi * n + xi), b = a + 1;
            uint32_t cc = static_cast<uint32_t>((zi + 1) * n + xi), d = cc + 1;
            mesh_.indices.insert(mesh_.indices.end(), {a, cc, d, a, d, b});
        }
    }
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

    std::vector<float> scaled(c.heights);
    for (float& v : scaled) v *= s.y;
    glBindTexture(GL_TEXTURE_2D, heights_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, static_cast<GLsizei>(n), static_cast<GLsizei>(n), 0, GL_RED, GL_FLOAT,
                 scaled.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void TerrainRenderer::DrawGround(GLuint instances, size_t offset) const {
    if (!indexCount_) return;
    glBindVertexArray(vao_);
    PointInstanceAttributes(instances, offset);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, 1);
}

}  // namespace nw
