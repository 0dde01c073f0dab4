// A paragraph with no letters of its own (digits, punctuation) reads the interface's way; one
// with letters reads theirs (text_layout_test.cpp has the alignment under either direction).
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

using testing::LayOut;

TEST(TextDirection, AParagraphWithoutLettersReadsTheInterfacesWay) {
    struct Case {
        const char* text;  // red then blue in reading order
        bool rightToLeft;  // the interface's direction
        bool redAtLeft;
    } cases[] = {
        {"<color=red>1</color> - <color=blue>2</color>", false, true},
        {"<color=red>1</color> - <color=blue>2</color>", true, false},
        {"<color=red>a</color> - <color=blue>2</color>", true, true},  // a Latin letter decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.rightToLeft ? " right to left" : " left to right"));
        TextStyle style;
        style.rightToLeft = c.rightToLeft;
        const TextLayout layout = LayOut(c.text, style);
        float red = -1, blue = -1;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.color == Color(1, 0, 0, 1)) red = g.x0;
            if (g.color == Color(0, 0, 1, 1)) blue = g.x0;
        }
        ASSERT_GE(red, 0);
        ASSERT_GE(blue, 0);
        EXPECT_EQ(red < blue, c.redAtLeft);
    }
}

}  // namespace
}  // namespace nw::text
