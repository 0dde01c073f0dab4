// Which grass cells are drawn: every point of the ground the camera can see within the detail
// distance lies in the block, and looking along the ground the block is much smaller than the
// whole detail square (the point of drawing only the view's wedge).
#include "engine/render/terrain_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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

// The strips hold every cell of the block the wedge can see, each cell at most once, and not
// much more ground than the wedge (a block holds up to twice as much); with a hollow, no cell
// that lies wholly within it and every seen cell beyond it.
TEST(GrassStrips, HoldEverySeenCellOnceAndLittleMore) {
    const float distance = 75, halfAngle = 0.9f;
    const glm::vec2 eye{-61.3f, 27.8f};
    struct View {
        float yaw;
        bool looksDown;
    };
    for (float hollow : {0.0f, 30.0f}) {
        for (View v : {View{0.0f, false}, View{0.4f, false}, View{0.785f, false}, View{1.571f, false},
                       View{2.6f, false}, View{-1.2f, false}, View{-3.0f, false}, View{0.3f, true}}) {
            SCOPED_TRACE(testing::Message() << "yaw " << v.yaw << " hollow " << hollow);
            const glm::vec2 forward = v.looksDown ? glm::vec2(0) : glm::vec2(std::sin(v.yaw), std::cos(v.yaw));
            const auto block = TerrainRenderer::GrassCells(eye, forward, halfAngle, distance, 1.2f);
            std::vector<TerrainRenderer::GrassBlock> strips;
            TerrainRenderer::GrassStrips(eye, forward, halfAngle, distance, block, strips, hollow);
            const float s = block.spacing;
            std::set<std::pair<int, int>> cells;
            for (const auto& strip : strips) {
                EXPECT_EQ(strip.spacing, s);
                EXPECT_GE(strip.minX, block.minX);
                EXPECT_GE(strip.minZ, block.minZ);
                EXPECT_LE(strip.minX + strip.columns, block.minX + block.columns);
                EXPECT_LE(strip.minZ + strip.rows, block.minZ + block.rows);
                for (int z = strip.minZ; z < strip.minZ + strip.rows; ++z) {
                    for (int x = strip.minX; x < strip.minX + strip.columns; ++x) {
                        EXPECT_TRUE(cells.insert({x, z}).second);
                        // Its corner furthest from the eye.
                        const float fx = std::max(std::fabs((x - 0.5f) * s - eye.x), std::fabs((x + 0.5f) * s - eye.x));
                        const float fz = std::max(std::fabs((z - 0.5f) * s - eye.y), std::fabs((z + 0.5f) * s - eye.y));
                        EXPECT_GT(std::hypot(fx, fz), hollow) << "cell " << x << "," << z << " is within the hollow";
                    }
                }
            }
            // Every point the view sees on the ground (the whole circle when looking down) beyond
            // the hollow is in a drawn cell.
            const float from = v.looksDown ? -3.1416f : -halfAngle, to = v.looksDown ? 3.1416f : halfAngle;
            for (float a = from; a <= to; a += 0.05f) {
                for (float d = hollow + 0.01f; d <= distance; d += 1.5f) {
                    const glm::vec2 p = eye + glm::vec2(std::sin(v.yaw + a), std::cos(v.yaw + a)) * d;
                    const int cx = static_cast<int>(std::round(p.x / s));
                    const int cz = static_cast<int>(std::round(p.y / s));
                    EXPECT_TRUE(cells.count({cx, cz})) << "angle " << a << " distance " << d;
                }
            }
            if (hollow > 0) continue;
            // Little more ground than the view sees: the wedge's (or circle's) area, its margin and
            // the cells' steps along its slanted edges.
            const double seen = (v.looksDown ? 3.1416 : halfAngle) * distance * distance;
            const double drawn = static_cast<double>(cells.size()) * s * s;
            EXPECT_LT(drawn, 1.3 * seen);
            EXPECT_GT(drawn, seen);
        }
    }
}

// The ground's tiles: every quad of the grid drawn exactly once, each by the tile whose bounds
// hold its corners, whether or not the grid divides into whole tiles.
TEST(TerrainTiles, DrawEveryQuadOnceInsideItsTilesBounds) {
    for (size_t n : {2u, 17u, 18u, 40u, 129u}) {
        SCOPED_TRACE(n);
        MeshData mesh;
        for (size_t z = 0; z < n; ++z) {
            for (size_t x = 0; x < n; ++x) {
                const float h = std::sin(static_cast<float>(x) * 0.7f) * 3 + std::cos(static_cast<float>(z) * 0.3f);
                mesh.vertices.push_back({{static_cast<float>(x) * 2, h, static_cast<float>(z) * 2}, {0, 1, 0}, {0, 0}, 0, 0});
            }
        }
        std::vector<TerrainRenderer::Tile> tiles;
        TerrainRenderer::BuildTiles(mesh, n, tiles);
        const size_t perSide = (n - 1 + TerrainRenderer::kTileQuads - 1) / TerrainRenderer::kTileQuads;
        EXPECT_EQ(tiles.size(), perSide * perSide);
        ASSERT_EQ(mesh.indices.size(), (n - 1) * (n - 1) * 6);
        std::set<std::tuple<uint32_t, uint32_t, uint32_t>> triangles;
        int next = 0;
        for (const auto& t : tiles) {
            EXPECT_EQ(t.first, next);  // the tiles follow each other without gaps
            next += t.count;
            for (int i = t.first; i < t.first + t.count; i += 3) {
                uint32_t v[3] = {mesh.indices[static_cast<size_t>(i)], mesh.indices[static_cast<size_t>(i) + 1],
                                 mesh.indices[static_cast<size_t>(i) + 2]};
                for (uint32_t k : v) {
                    ASSERT_LT(k, mesh.vertices.size());
                    const glm::vec3 p = mesh.vertices[k].position;
                    EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, t.lo)) && glm::all(glm::lessThanEqual(p, t.hi)));
                }
                std::sort(v, v + 3);
                EXPECT_TRUE(triangles.insert({v[0], v[1], v[2]}).second);
            }
        }
        EXPECT_EQ(static_cast<size_t>(next), mesh.indices.size());
        // Two triangles of every quad: the quad's lowest corner with its far corner.
        for (size_t z = 0; z + 1 < n; ++z) {
            for (size_t x = 0; x + 1 < n; ++x) {
                const uint32_t a = static_cast<uint32_t>(z * n + x), d = static_cast<uint32_t>((z + 1) * n + x + 1);
                EXPECT_TRUE(triangles.count({a, a + 1, d}) && triangles.count({a, d - 1, d}));
            }
        }
    }
}

// A box is left out only when the view cannot see any of it: in front, straddling an edge of the
// picture or the near plane it is kept; behind, beside or past the far plane it is not.
TEST(TerrainTiles, BoxInViewKeepsWhatTheViewMaySee) {
    // An eye at (0, 2, 0) looking down +z (our left-handed forward) through a 60 degree view.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 120.0f) * view;
    struct Case {
        glm::vec3 lo, hi;
        bool seen;
    };
    for (const Case& c : {Case{{-5, 0, 10}, {5, 1, 20}, true}, Case{{-1, 0, -1}, {1, 3, 1}, true},
                          Case{{-5, 0, -20}, {5, 1, -10}, false}, Case{{60, 0, 10}, {70, 1, 20}, false},
                          Case{{-70, 0, 10}, {-60, 1, 20}, false}, Case{{18, 0, 10}, {40, 1, 20}, true},
                          Case{{-5, 0, 125}, {5, 1, 140}, false}, Case{{-5, 0, 110}, {5, 1, 130}, true},
                          Case{{-5, 40, 10}, {5, 45, 20}, false}, Case{{-5, -40, 10}, {5, -35, 20}, false}}) {
        SCOPED_TRACE(testing::Message() << "lo " << c.lo.x << "," << c.lo.y << "," << c.lo.z);
        EXPECT_EQ(TerrainRenderer::BoxInView(viewProjection, c.lo, c.hi), c.seen);
    }
}

}  // namespace
}  // namespace nw::test
