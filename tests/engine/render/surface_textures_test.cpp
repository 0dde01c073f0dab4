// The surface textures' mipmaps, made on the CPU: every level down to 1 x 1 is there (a missing
// one leaves the texture incomplete, and it samples black), and each texel is the rounded mean
// of the four above it, channel by channel.
#include "engine/render/surface_textures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace nw::test {
namespace {

using Texel = std::array<uint8_t, 4>;

std::vector<uint8_t> Picture(int size, const std::vector<Texel>& texels) {
    std::vector<uint8_t> p;
    for (const Texel& t : texels) p.insert(p.end(), t.begin(), t.end());
    EXPECT_EQ(p.size(), static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    return p;
}

TEST(SurfaceTextureMipmaps, EveryLevelDownToOneTexelIsMade) {
    for (int size : {1, 2, 16, 256}) {
        const auto chain = SurfaceTextures::MakeMipChain(std::vector<uint8_t>(static_cast<size_t>(size * size) * 4, 7), size);
        int side = size, levels = 0;
        for (const auto& level : chain) {
            EXPECT_EQ(level.size(), static_cast<size_t>(side) * static_cast<size_t>(side) * 4) << size << " level " << levels;
            for (uint8_t v : level) ASSERT_EQ(v, 7);
            side = std::max(1, side / 2);
            ++levels;
        }
        int expected = 1;
        for (int s = size; s > 1; s /= 2) ++expected;
        EXPECT_EQ(levels, expected) << size;
    }
}

TEST(SurfaceTextureMipmaps, EachTexelIsTheRoundedMeanOfTheFourAbove) {
    // 2 x 2 down to one texel: a half rounds up, a quarter down, and the channels stay apart.
    struct Case {
        std::vector<Texel> above;
        Texel below;
    } cases[] = {
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}}, {1, 1, 1, 1}},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}, {0, 0, 0, 0}},
        {{{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {254, 254, 254, 254}}, {255, 255, 255, 255}},
        {{{200, 0, 10, 255}, {100, 40, 10, 255}, {0, 80, 10, 0}, {100, 120, 10, 0}}, {100, 60, 10, 128}},
    };
    for (const Case& c : cases) {
        const auto chain = SurfaceTextures::MakeMipChain(Picture(2, c.above), 2);
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ((Texel{chain[1][0], chain[1][1], chain[1][2], chain[1][3]}), c.below);
    }

    // 4 x 4 of four flat 2 x 2 blocks: each block is one texel of the level below, in place.
    const Texel a{10, 0, 0, 255}, b{0, 20, 0, 255}, c{0, 0, 30, 255}, d{40, 40, 40, 0};
    const auto chain = SurfaceTextures::MakeMipChain(Picture(4, {a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}), 4);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1], Picture(2, {a, b, c, d}));
    EXPECT_EQ(chain[2], Picture(1, {Texel{13, 15, 18, 191}}));
}

}  // namespace
}  // namespace nw::test
