// The screenshot encoder: what it writes reads back pixel for pixel through libpng's reader, a
// picture like the game's compresses well below its raw size, and wrong sizes are refused.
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

// A dark sky fading to the ground with a few bright specks: what a night frame looks like.
std::vector<uint8_t> NightPicture(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const bool speck = (x * 7919 + y * 104729) % 4001 == 0;
            px[0] = speck ? 250 : static_cast<uint8_t>(10 + y * 30 / h);
            px[1] = speck ? 250 : static_cast<uint8_t>(12 + y * 40 / h);
            px[2] = speck ? 255 : static_cast<uint8_t>(30 + y * 20 / h);
            px[3] = 255;
        }
    }
    return p;
}

TEST(PngWriter, RoundTripsPixelForPixel) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{300, 200}}) {
        std::vector<uint8_t> pixels = Pattern(w, h);
        PngImage back;
        std::string why;
        ASSERT_TRUE(DecodePngBytes(EncodePng(pixels, w, h), back, why)) << why;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, pixels);
    }
}

TEST(PngWriter, AGamePictureIsCompressed) {
    const std::vector<uint8_t> pixels = NightPicture(1280, 720);
    const std::vector<uint8_t> bytes = EncodePng(pixels, 1280, 720);
    // Stored blocks would need all 3.7 MB; a gradient with specks needs a small part of it.
    EXPECT_LT(bytes.size(), pixels.size() / 20);
    PngImage back;
    std::string why;
    ASSERT_TRUE(DecodePngBytes(bytes, back, why)) << why;
    EXPECT_EQ(back.rgba, pixels);
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
    std::vector<uint8_t> pixels = Pattern(4, 4);
    std::string why;
    EXPECT_FALSE(WritePng(::testing::TempDir() + "never.png", pixels, 5, 4, why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(EncodePng(pixels, 5, 4).empty());
    EXPECT_TRUE(EncodePng(pixels, 0, 0).empty());
}

}  // namespace
}  // namespace nw::test
