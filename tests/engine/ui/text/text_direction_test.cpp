// Alignment follows the interface's direction, not each line's: Left is the interface's start and
// Right its end, so an Arabic word and a number in the same right-to-left row both sit at its
// end when aligned Right, and an Arabic label in a left-to-right interface stays at the left. A
// paragraph with no letters reads the interface's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

using testing::LayOut;

constexpr float kBox = 400;

enum class Side { Left, Centre, Right };

struct AlignCase {
    const char* name;
    const char* text;
    HorizontalAlign align;
    bool rightToLeft;  // the interface's direction
    Side side;         // where the ink sits in the box
};

class AlignCases : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignCases, PutTheLineAtTheInterfacesStartOrEnd) {
    const AlignCase& c = GetParam();
    TextStyle style;
    style.horizontal = c.align;
    style.rightToLeft = c.rightToLeft;
    const TextLayout layout = LayOut(c.text, style, kBox);
    ASSERT_FALSE(layout.glyphs.empty());
    float left = kBox, right = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        left = std::min(left, g.x0);
        right = std::max(right, g.x1);
    }
    ASSERT_LT(right - left, kBox / 2);  // room to tell the sides apart
    switch (c.side) {
    case Side::Left: EXPECT_LT(left, 4); break;
    case Side::Right: EXPECT_GT(right, kBox - 4); break;
    case Side::Centre: EXPECT_NEAR((left + right) / 2, kBox / 2, 4); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, AlignCases,
    ::testing::Values(AlignCase{"latin_left_ltr", "Volume", HorizontalAlign::Left, false, Side::Left},
                      AlignCase{"latin_left_rtl", "Volume", HorizontalAlign::Left, true, Side::Right},
                      AlignCase{"arabic_left_ltr", "الصوت", HorizontalAlign::Left, false, Side::Left},
                      AlignCase{"arabic_left_rtl", "الصوت", HorizontalAlign::Left, true, Side::Right},
                      AlignCase{"arabic_right_rtl", "الصوت", HorizontalAlign::Right, true, Side::Left},
                      AlignCase{"number_right_ltr", "0.2", HorizontalAlign::Right, false, Side::Right},
                      AlignCase{"number_right_rtl_sits_at_the_rows_end", "0.2", HorizontalAlign::Right, true, Side::Left},
                      AlignCase{"number_left_rtl", "60", HorizontalAlign::Left, true, Side::Right},
                      AlignCase{"centre_rtl", "الصوت", HorizontalAlign::Center, true, Side::Centre},
                      AlignCase{"centre_ltr", "Volume", HorizontalAlign::Center, false, Side::Centre}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TextDirection, AParagraphWithoutLettersReadsTheInterfacesWay) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        TextStyle style;
        style.rightToLeft = rightToLeft;
        const TextLayout layout = LayOut("<color=red>1</color> - <color=blue>2</color>", style);
        float first = -1, second = -1;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.color == Color(1, 0, 0, 1)) first = g.x0;
            if (g.color == Color(0, 0, 1, 1)) second = g.x0;
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_EQ(first < second, !rightToLeft);
    }
}

}  // namespace
}  // namespace nw::text
