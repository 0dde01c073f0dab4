// Which grass cells are drawn: every point of the ground the camera can see within the detail
// distance lies in the block, and looking along the ground the block is much smaller than the
// whole detail square (the point of drawing only the view's wedge).
#include "engine/render/terrain_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nw::test {
namespace {

TEST(GrassCells, CoverTheViewWedgeAndLittleMore) {
    const float distance = 80, halfAngle = 1.0f;
    const glm::vec2 eye{13.7f, -42.1f};
    for (float yaw : {0.0f, 0.4f, 0.785f, 1.9f, 3.1f, -2.3f}) {
        SCOPED_TRACE(yaw);
        const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
        const auto b = TerrainRenderer::GrassCells(eye, forward, halfAngle, distance);
        ASSERT_GT(b.spacing, 0);
        for (float a = -halfAngle; a <= halfAngle; a += 0.1f) {
            for (float d = 0; d <= distance; d += 4) {
                const glm::vec2 dir{std::sin(yaw + a), std::cos(yaw + a)};
                const glm::vec2 p = eye + dir * d;
                const int cx = static_cast<int>(std::round(p.x / b.spacing));
                const int cz = static_cast<int>(std::round(p.y / b.spacing));
                EXPECT_GE(cx, b.minX);
                EXPECT_LT(cx, b.minX + b.columns);
                EXPECT_GE(cz, b.minZ);
                EXPECT_LT(cz, b.minZ + b.rows);
            }
        }
        const float full = std::pow(2 * distance / b.spacing, 2.0f);
        EXPECT_LT(static_cast<float>(b.columns * b.rows), 0.75f * full);
    }
    // Looking straight down there is no wedge: the whole square is drawn.
    const auto down = TerrainRenderer::GrassCells(eye, {0, 0}, halfAngle, distance);
    EXPECT_GE(down.columns * down.spacing, 2 * distance);
    EXPECT_GE(down.rows * down.spacing, 2 * distance);
}

}  // namespace
}  // namespace nw::test
