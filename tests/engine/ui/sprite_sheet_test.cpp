// The toolkit's sprites: every name images may use is on the sheet, each drawn where its shape
// is and clear around it, and the two families of pad buttons look unlike each other.
#include "engine/ui/sprite_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace nw::test {
namespace {

// The sheet's pixel at (x, y) of a sprite's cell, y up from the cell's bottom.
std::array<int, 4> At(const Sprite& s, int x, int y) {
    const PixelBuffer& p = SpriteSheet::Builtin().Pixels();
    const int left = static_cast<int>(std::lround(s.u0 * p.width));
    const int top = static_cast<int>(std::lround(s.v0 * p.height));
    const uint8_t* px = &p.rgba[(static_cast<size_t>(top + s.height - 1 - y) * static_cast<size_t>(p.width) +
                                 static_cast<size_t>(left + x)) * 4];
    return {px[0], px[1], px[2], px[3]};
}

const Sprite& Named(const char* name) {
    const Sprite* s = SpriteSheet::Builtin().Find(name);
    EXPECT_NE(s, nullptr) << name;
    static const Sprite none{};
    return s ? *s : none;
}

TEST(SpriteSheet, HoldsEveryNamedSpriteAndNoOther) {
    const SpriteSheet& sheet = SpriteSheet::Builtin();
    ASSERT_EQ(sheet.All().size(), std::size(kSpriteNames));
    for (std::string_view name : kSpriteNames) {
        const Sprite* s = sheet.Find(name);
        ASSERT_NE(s, nullptr) << name;
        int painted = 0;
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x) painted += At(*s, x, y)[3] > 0;
        }
        EXPECT_GT(painted, s->width * s->height / 8) << name;
        EXPECT_EQ(At(*s, 0, 0)[3], 0) << name;  // its cell's corner is clear
    }
    EXPECT_EQ(sheet.Find("pannel"), nullptr);
}

struct PixelCase {
    const char* sprite;
    int x, y;
    std::array<int, 4> rgba;
};

class Shapes : public ::testing::TestWithParam<PixelCase> {};

TEST_P(Shapes, AreWhereTheyShouldBe) {
    const PixelCase& c = GetParam();
    const auto got = At(Named(c.sprite), c.x, c.y);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<size_t>(i)], c.rgba[static_cast<size_t>(i)], 2) << c.sprite << " channel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, Shapes,
    ::testing::Values(
        PixelCase{"panel", 32, 2, {255, 255, 255, 255}},  // an edge's middle is solid
        PixelCase{"panel", 2, 2, {0, 0, 0, 0}},           // a rounded corner is not
        PixelCase{"ring", 64, 64, {0, 0, 0, 0}},          // hollow
        PixelCase{"ring", 64, 6, {255, 255, 255, 255}},   // on its band
        PixelCase{"hand", 62, 44, {255, 255, 255, 255}},  // the palm
        PixelCase{"hand", 48, 105, {0, 0, 0, 0}},         // between two fingers
        PixelCase{"XBX A", 48, 10, {77, 176, 79, 255}},   // green under the letter
        PixelCase{"XBX B", 48, 10, {230, 56, 54, 255}},
        PixelCase{"XBX X", 48, 48, {255, 255, 255, 255}},  // the cross of the X is white
        PixelCase{"XBX Y", 48, 30, {255, 255, 255, 255}},  // the Y's stem
        PixelCase{"PS cross", 48, 48, {125, 179, 237, 255}},
        PixelCase{"PS circle", 48, 48, {38, 38, 43, 255}},  // dark inside the ring
        PixelCase{"PS circle", 48, 66, {255, 107, 107, 255}},
        PixelCase{"PS square", 31, 48, {237, 143, 199, 255}},
        PixelCase{"PS triangle", 48, 69, {69, 217, 179, 255}}));

}  // namespace
}  // namespace nw::test
