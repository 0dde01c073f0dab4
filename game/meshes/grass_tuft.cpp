/*
 * Appends one small clump of grass to a mesh, each blade a lone triangle with sway 0 at its two
 * root corners and 1 at its tip, so the foot stays planted.
 */
#include "game/meshes/grass_tuft.h"

#include <cmath>

namespace nw {

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

void AddTuft(MeshData& m, float height) {
    // Five thin blades leaning out from a small patch, each a single tapering triangle.
    const float g = static_cast<float>(Surface::Grass);
    for (int k = 0; k < 5; ++k) {
        // Each blade turns 0.382 of a circle, about 137.5 degrees, past the last, so no two line
        // up.
        float a = kTau * static_cast<float>(k) * 0.382f;
        float r = 0.05f + 0.025f * static_cast<float>(k % 3);
        glm::vec3 root{std::cos(a) * r, 0, std::sin(a) * r};
        glm::vec3 side{-std::sin(a) * 0.018f, 0, std::cos(a) * 0.018f};
        // Blades reach 0.65 to 1.01 of `height`; k = 3 is the tallest, and k = 4 wraps back to
        // 0.65.
        float h = height * (0.65f + 0.12f * static_cast<float>(k % 4));
        glm::vec3 tip = root * 2.6f + glm::vec3(0, h, 0);
        glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), 0.8f, std::sin(a)));
        uint32_t b = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({root - side, n, {0, 0}, g, 0});
        m.vertices.push_back({root + side, n, {1, 0}, g, 0});
        m.vertices.push_back({tip, n, {0.5f, 1}, g, 1});
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2});
    }
}

}  // namespace nw
