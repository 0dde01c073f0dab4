/*
 * Draws the icon at a range of sizes and samples single pixels at relative positions, so the same
 * checks of corners, head, body and moon serve each size. The sizes that must be refused, and the
 * smallest one, are checked by the length of the result alone.
 */
#include "packaging/icon/game_icon.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace nw {
namespace {

struct Pixel {
    int r, g, b, a;
};

// Maps a position from 0 to 1 to a pixel in row order, four bytes each. At size 16, 0.999 falls in
// column 15; the limit keeps 1.0 inside too.
Pixel At(const std::vector<uint8_t>& icon, int size, float x, float y) {
    const int px = std::min(size - 1, static_cast<int>(x * static_cast<float>(size)));
    const int py = std::min(size - 1, static_cast<int>(y * static_cast<float>(size)));
    const uint8_t* p = &icon[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(GameIcon, EverySizeIsARoundedNightSceneWithThePaleHeadAboveTheDarkBody) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const auto icon = DrawGameIcon(size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
        // Rounded corners are see-through (at the smallest sizes the curve just grazes the corner
        // pixel); the picture itself is opaque.
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.999f, 0.0f}, {0.0f, 0.999f}, {0.999f, 0.999f}}) {
            EXPECT_LE(At(icon, size, x, y).a, size < 32 ? 16 : 0) << x << "," << y;
        }
        EXPECT_EQ(At(icon, size, 0.5f, 0.2f).a, 255);
        if (size < 32) continue;  // the figure's details are a pixel or two below that
        const Pixel head = At(icon, size, 0.49f, 0.36f);
        const Pixel body = At(icon, size, 0.5f, 0.7f);
        // The sum stands for an average channel above 180, whatever the tint.
        EXPECT_GT(head.r + head.g + head.b, 3 * 180) << "the head is pale";
        EXPECT_LT(body.r + body.g + body.b, 3 * 60) << "the body is dark";
        const Pixel moon = At(icon, size, 0.72f, 0.24f);
        EXPECT_GT(moon.r, moon.b) << "the moon is warm against the blue sky";
    }
}

TEST(GameIcon, SizesOutsideTheRangeDrawNothing) {
    for (int size : {0, -1, 4097}) EXPECT_TRUE(DrawGameIcon(size).empty()) << size;
    // One pixel of four bytes.
    EXPECT_EQ(DrawGameIcon(1).size(), 4u);
}

}  // namespace
}  // namespace nw
