// The screenshot encoder: what it writes reads back pixel for pixel, also when the picture
// needs more than one stored deflate block, and wrong sizes are refused.
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/png_reader.h"

namespace nw::test {
namespace {

std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 37 + i / 7) & 0xFF);
    return p;
}

TEST(PngWriter, RoundTripsThroughOneAndManyStoredBlocks) {
    // 3 x 2 fits one block; 300 x 200 (240 kB) needs four.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{300, 200}}) {
        std::vector<uint8_t> pixels = Pattern(w, h);
        PngImage back;
        std::string why;
        ASSERT_TRUE(DecodeStoredPng(EncodePng(pixels, w, h), back, why)) << why;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, pixels);
    }
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
    std::vector<uint8_t> pixels = Pattern(4, 4);
    std::string why;
    EXPECT_FALSE(WritePng(::testing::TempDir() + "never.png", pixels, 5, 4, why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace nw::test
