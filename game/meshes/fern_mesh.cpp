#include "game/meshes/fern_mesh.h"

#include <cmath>

namespace nw {

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

void AddFern(MeshData& m, int fronds, float reach, float height) {
    const float g = static_cast<float>(Surface::Grass);
    constexpr int kSegments = 3;
    for (int f = 0; f < fronds; ++f) {
        // Spread round the root unevenly, each a little longer or shorter than the last.
        const float a = kTau * (static_cast<float>(f) + 0.3f * std::sin(static_cast<float>(f) * 2.7f)) /
                        static_cast<float>(fronds);
        const float length = reach * (0.75f + 0.25f * std::cos(static_cast<float>(f) * 1.9f));
        const glm::vec3 out{std::cos(a), 0, std::sin(a)}, side{-std::sin(a), 0, std::cos(a)};
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i <= kSegments; ++i) {
            const float t = static_cast<float>(i) / kSegments;
            // Up steeply from the root, then over and down to the tip: a parabola along the frond.
            const float lift = height * (2.4f * t - 2.0f * t * t) / 0.72f;
            const glm::vec3 spine = out * (length * t) + glm::vec3(0, lift, 0);
            const float width = 0.07f * reach * std::sin(3.1416f * std::min(1.0f, t * 1.15f)) + 0.004f;
            const glm::vec3 n = glm::normalize(glm::vec3(0, 1, 0) - out * (2.4f - 4.0f * t) * 0.3f);
            const float sway = t * t;
            m.vertices.push_back({spine - side * width, n, {0, t}, g, sway});
            m.vertices.push_back({spine + side * width, n, {1, t}, g, sway});
        }
        for (int i = 0; i < kSegments; ++i) {
            const uint32_t k = base + static_cast<uint32_t>(2 * i);
            m.indices.insert(m.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
}

}  // namespace nw
