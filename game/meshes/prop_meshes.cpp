/*
 * Builds closed round props by capping open tubes and limbs with flat discs. Each shape is
 * appended to whatever the mesh already holds, so indices start from the vertex count at entry.
 */
#include "game/meshes/prop_meshes.h"

#include <cmath>

namespace nw {

namespace {

constexpr float kTau = 6.28318530718f;

// A flat disc facing along `normal`, around `centre` in the plane of `u` and `v`.
void AddDisc(MeshData& m, int sides, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal, Surface s) {
    const uint32_t c = static_cast<uint32_t>(m.vertices.size());
    const float f = static_cast<float>(s);
    m.vertices.push_back({centre, normal, {0.5f, 0.5f}, f, 0});
    // The rim's first point is repeated at the full turn, so the last triangle can use k + 1
    // without wrapping: 24 sides make 25 rim vertices.
    for (int i = 0; i <= sides; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 p = centre + u * std::cos(a) + v * std::sin(a);
        m.vertices.push_back({p, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, f, 0});
    }
    // Wound to face along u x v, which the callers make `normal`.
    for (int i = 0; i < sides; ++i) {
        const uint32_t k = c + 1 + static_cast<uint32_t>(i);
        m.indices.insert(m.indices.end(), {c, k, k + 1});
    }
}

}  // namespace

void AddDrum(MeshData& m, int sides, Surface s) {
    AddTube(m, sides, -0.5f, 0.5f, 0.5f, 0.5f, s, 0);
    // The order of u and v sets which way a cap faces: z cross x gives +y here, and the bottom cap
    // swaps them to give -y.
    AddDisc(m, sides, {0, 0.5f, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 1, 0}, s);
    AddDisc(m, sides, {0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, -1, 0}, s);
}

void AddLog(MeshData& m) {
    AddLimb(m, 9, {-0.5f, 0, 0}, {0.5f, 0, 0}, 0.5f, 0.42f, Surface::Bark, 0, 0);
    // Cap radii of 0.45 and 0.39 sit just under the trunk's 0.5 and 0.42, which keeps the cut wood
    // within the bark's outline.
    AddDisc(m, 9, {-0.5f, 0, 0}, {0, 0, 0.45f}, {0, 0.45f, 0}, {-1, 0, 0}, Surface::Wood);
    AddDisc(m, 9, {0.5f, 0, 0}, {0, 0.39f, 0}, {0, 0, 0.39f}, {1, 0, 0}, Surface::Wood);
    AddLimb(m, 4, {-0.15f, 0.3f, 0.1f}, {-0.1f, 0.95f, 0.35f}, 0.09f, 0.02f, Surface::Twig, 0, 0);
    AddLimb(m, 4, {0.22f, 0.2f, -0.3f}, {0.3f, 0.45f, -0.85f}, 0.08f, 0.02f, Surface::Twig, 0, 0);
}

}  // namespace nw
