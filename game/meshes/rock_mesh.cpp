/*
 * Turns a plain sphere into a boulder in two passes: the first moves its vertices, the second
 * rebuilds the normals, which must wait until all positions are final.
 */
#include "game/meshes/rock_mesh.h"

#include <cmath>

namespace nw {

void AddRock(MeshData& m, uint32_t seed) {
    const uint32_t b = static_cast<uint32_t>(m.vertices.size());
    AddSphere(m, 9, 6, Surface::Plain);
    uint32_t state = seed;
    auto next = [&] {
        // The rock depends on the seed alone. The top 24 bits, divided by 2^24, give a value from
        // 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    // Perturb each ring point; the seam column copies its first point so the mesh stays closed.
    const int slices = 9, stacks = 6;
    for (int j = 0; j <= stacks; ++j) {
        const bool pole = j == 0 || j == stacks;
        // Drawn for every ring, though only the poles use it; skipping the draw elsewhere would
        // shift the sequence and reshape every rock. A pole's points share one factor so they stay
        // together.
        const float poleBump = 0.8f + 0.35f * next();
        float first = 0;
        for (int i = 0; i <= slices; ++i) {
            MeshVertex& v = m.vertices[b + static_cast<uint32_t>(j * (slices + 1) + i)];
            float k = pole ? poleBump : (i == slices ? first : 0.8f + 0.35f * next());
            if (i == 0) first = k;
            glm::vec3 p = v.position * k;
            p.x *= 0.8f;
            p.z *= 0.8f;
            // Flattens the underside: a scaled height of -0.3 is held at -0.25, then lifted to
            // -0.05, just below the origin.
            p.y = std::fmax(p.y * 0.55f, -0.25f) + 0.2f;
            v.position = p;
        }
    }
    // Flat-ish shading from the lumpy positions.
    for (size_t i = b; i < m.vertices.size(); ++i) m.vertices[i].normal = glm::vec3(0);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        // Triangles that were in the mesh before this rock keep their normals.
        if (m.indices[t] < b) continue;
        MeshVertex& v0 = m.vertices[m.indices[t]];
        MeshVertex& v1 = m.vertices[m.indices[t + 1]];
        MeshVertex& v2 = m.vertices[m.indices[t + 2]];
        // Left unnormalised, so larger triangles weigh more in the sum.
        glm::vec3 n = glm::cross(v1.position - v0.position, v2.position - v0.position);
        v0.normal += n;
        v1.normal += n;
        v2.normal += n;
    }
    for (size_t i = b; i < m.vertices.size(); ++i) {
        float l = glm::length(m.vertices[i].normal);
        m.vertices[i].normal = l > 0 ? m.vertices[i].normal / l : glm::vec3(0, 1, 0);
    }
}

}  // namespace nw
