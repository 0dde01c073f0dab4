/*
 * Appends simple solids to a growing mesh as triangle lists. Each function notes the current
 * vertex count, pushes its vertices and then writes indices relative to that count, so several
 * shapes can share one MeshData. Triangles are wound counter-clockwise seen from outside, and
 * normals are unit length and point outward. Nothing is cleared here; the caller starts with an
 * empty mesh when it wants one shape alone.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>

namespace nw {

namespace {

constexpr float kTau = 6.28318530718f;

// The index the next vertex will get; take it before pushing any.
uint32_t Base(const MeshData& m) { return static_cast<uint32_t>(m.vertices.size()); }

// Splits a quad along its a-c diagonal. The corners must come in counter-clockwise order seen from
// the front, or both triangles face away.
void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A swayHeight of zero or less, or NaN, means rigid and avoids the division. Points below y 0
// clamp to 0; y 1 with swayHeight 2 gives 0.25.
float Sway(float y, float swayHeight) {
    if (!(swayHeight > 0)) return 0;
    float t = std::fmax(0.0f, y / swayHeight);
    return t * t;
}

}  // namespace

// Every face gets four vertices of its own, 24 in all, because corners shared between faces could
// not hold three different normals.
void AddBox(MeshData& m, glm::vec3 c, glm::vec3 size, Surface s) {
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes along it, wound counter-clockwise seen from outside.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Side faces keep their v axis upright, so a note's lines of writing run across it.
        glm::vec3 u = std::fabs(n.x) > 0.5f ? glm::vec3(0, 0, -n.x) : glm::vec3(n.z < -0.5f ? -1.0f : 1.0f, 0, 0);
        // This order makes u cross v equal n, which is what turns the corner list below
        // counter-clockwise from outside.
        glm::vec3 v = glm::cross(n, u);
        uint32_t b = Base(m);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& k : corners) {
            // The sum has 1 or -1 on each axis, then scales to the half size: with size (2, 4, 6),
            // the +x face's first corner is c + (1, -2, 3).
            glm::vec3 p = c + (n + u * k[0] + v * k[1]) * h;
            glm::vec2 uv{0.5f + 0.5f * k[0], 0.5f + 0.5f * k[1]};
            m.vertices.push_back({p, n, uv, static_cast<float>(s), 0});
        }
        Quad(m, b, b + 1, b + 2, b + 3);
    }
}

void AddTube(MeshData& m, int sides, float y0, float y1, float r0, float r1, Surface s, float swayHeight) {
    const uint32_t b = Base(m);
    // Tilts the normal to stand square to the slanted wall: radii 1 and 0 over height 1 give slope
    // 1, pointing 45 degrees up. The floor keeps a zero height from dividing by zero.
    const float slope = (r0 - r1) / std::fmax(1e-4f, y1 - y0);
    // One step past the last side repeats the first position with u = 1, so the texture does not
    // run backwards across the seam.
    for (int i = 0; i <= sides; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        float ca = std::cos(a), sa = std::sin(a);
        glm::vec3 n = glm::normalize(glm::vec3(ca, slope, sa));
        float u = static_cast<float>(i) / static_cast<float>(sides);
        m.vertices.push_back({{r0 * ca, y0, r0 * sa}, n, {u, 0}, static_cast<float>(s), Sway(y0, swayHeight)});
        m.vertices.push_back({{r1 * ca, y1, r1 * sa}, n, {u, y1 - y0}, static_cast<float>(s), Sway(y1, swayHeight)});
    }
    for (int i = 0; i < sides; ++i) {
        // Vertices lie in bottom, top pairs, so k and k + 1 are one edge and k + 2 and k + 3 the
        // next.
        uint32_t k = b + static_cast<uint32_t>(2 * i);
        Quad(m, k, k + 1, k + 3, k + 2);
    }
}

void AddCone(MeshData& m, int sides, float y0, float y1, float r, Surface s, float swayHeight) {
    const float slope = r / std::fmax(1e-4f, y1 - y0);
    uint32_t b = Base(m);
    for (int i = 0; i < sides; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        // Each side has its own tip vertex whose normal follows the middle of that side, since one
        // shared tip has no single slanted direction.
        float am = 0.5f * (a0 + a1);
        glm::vec3 n0 = glm::normalize(glm::vec3(std::cos(a0), slope, std::sin(a0)));
        glm::vec3 n1 = glm::normalize(glm::vec3(std::cos(a1), slope, std::sin(a1)));
        glm::vec3 nm = glm::normalize(glm::vec3(std::cos(am), slope, std::sin(am)));
        float f = static_cast<float>(s);
        m.vertices.push_back({{r * std::cos(a0), y0, r * std::sin(a0)}, n0, {a0, 0}, f, Sway(y0, swayHeight)});
        m.vertices.push_back({{0, y1, 0}, nm, {am, y1 - y0}, f, Sway(y1, swayHeight)});
        m.vertices.push_back({{r * std::cos(a1), y0, r * std::sin(a1)}, n1, {a1, 0}, f, Sway(y0, swayHeight)});
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2});
        b += 3;
    }
    // The underside, seen when standing beneath the crown.
    const uint32_t centre = Base(m);
    // The disc repeats the rim with normals straight down; sharing the wall's vertices would shade
    // the edge as if it were round. With 6 sides the cone totals 18 + 8 = 26 vertices.
    m.vertices.push_back({{0, y0, 0}, {0, -1, 0}, {0, 0}, static_cast<float>(s), Sway(y0, swayHeight)});
    for (int i = 0; i <= sides; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        m.vertices.push_back({{r * std::cos(a), y0, r * std::sin(a)}, {0, -1, 0}, {std::cos(a), std::sin(a)},
                              static_cast<float>(s), Sway(y0, swayHeight)});
    }
    for (int i = 0; i < sides; ++i) {
        uint32_t k = centre + 1 + static_cast<uint32_t>(i);
        // Going round in rising angle makes these triangles face down.
        m.indices.insert(m.indices.end(), {centre, k, k + 1});
    }
}

void AddSphere(MeshData& m, int slices, int stacks, Surface s) {
    const uint32_t b = Base(m);
    for (int j = 0; j <= stacks; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(stacks);
        // Runs from 0 at the bottom pole to pi at the top, so rows climb and the quads below face
        // outward.
        float phi = v * kTau * 0.5f;
        for (int i = 0; i <= slices; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(slices);
            float th = u * kTau;
            glm::vec3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
            // On a unit sphere the position is also the normal.
            m.vertices.push_back({n, n, {u, v}, static_cast<float>(s), 0});
        }
    }
    // Each row holds one extra vertex for the texture seam: 12 slices and 8 stacks make 13 * 9 =
    // 117 vertices.
    const uint32_t row = static_cast<uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            uint32_t k = b + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            Quad(m, k, k + row, k + row + 1, k + 1);
        }
    }
}

void AddLimb(MeshData& m, int sides, glm::vec3 from, glm::vec3 to, float r0, float r1, Surface s, float sway0,
             float sway1) {
    const glm::vec3 axis = to - from;
    const float length = glm::length(axis);
    // A limb without length has no direction to build rings around, so the mesh is left as it was.
    // The negated test also catches NaN.
    if (!(length > 1e-5f) || sides < 3) return;
    const glm::vec3 y = axis / length;
    // The helper must not be nearly parallel to the limb, or the cross product shrinks towards
    // zero and cannot be normalised.
    const glm::vec3 helper = std::fabs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The axes keep the relation z = x cross y that AddTube's world axes have, so the same index
    // order faces outward.
    const glm::vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
    const float slope = (r0 - r1) / length;
    const uint32_t b = Base(m);
    const float f = static_cast<float>(s);
    for (int i = 0; i <= sides; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 radial = x * std::cos(a) + z * std::sin(a);
        const glm::vec3 n = glm::normalize(radial + y * slope);
        const float u = static_cast<float>(i) / static_cast<float>(sides);
        m.vertices.push_back({from + radial * r0, n, {u, 0}, f, sway0});
        m.vertices.push_back({to + radial * r1, n, {u, length}, f, sway1});
    }
    for (int i = 0; i < sides; ++i) {
        const uint32_t k = b + static_cast<uint32_t>(2 * i);
        Quad(m, k, k + 1, k + 3, k + 2);
    }
}

}  // namespace nw
