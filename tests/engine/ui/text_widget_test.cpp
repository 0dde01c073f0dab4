// Labels with the system's fonts: a label too long for its box wraps into lines that scripts
// read, its glyphs stay inside the box's width, a label that runs on still aligns in its box, and
// a character no font draws is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

using SystemFonts = UiTest;

TEST_F(SystemFonts, ALongLabelWrapsAtItsWidthIntoLinesScriptsRead) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Rules", "components": [{"type": "RectTransform", "sizeDelta": [260, 200]},
         {"type": "Text", "text": "Eight notes lie in the wood. <color=red>Do not look back.</color>", "fontSize": 28}]},
      {"name": "One", "components": [{"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [260, 40]},
         {"type": "Text", "text": "Eight notes lie in the wood.", "horizontalOverflow": "Overflow", "fontSize": 28}]}]}]})");
    Frames(1);
    const Text& rules = *Get<Text>("Canvas/Rules");
    ASSERT_GE(rules.LineCount(), 3);
    std::string joined;
    for (const std::string& line : rules.Lines()) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, "Eight notes lie in the wood. Do not look back.");  // the markup is gone, no word split
    EXPECT_EQ(rules.MissingGlyphs(), 0);
    const Rect box = ScreenRect("Canvas/Rules");
    for (const UiQuad& q : Ui().DrawList().quads) {
        if (q.y0 > box.YMax()) continue;  // the other label's, above
        EXPECT_GE(q.x0, box.x - 1);
        EXPECT_LE(q.x1, box.XMax() + 1);
    }
    EXPECT_EQ(Get<Text>("Canvas/One")->LineCount(), 1);  // runs on instead of wrapping
}

TEST_F(SystemFonts, ALabelThatRunsOnStillAlignsToItsRectanglesEnd) {
    // A short headline in a wide box, aligned to its end: right, or left in a right-to-left
    // interface (where Left and Right are the start and the end).
    for (LayoutDirection d : {LayoutDirection::LeftToRight, LayoutDirection::RightToLeft}) {
        SCOPED_TRACE(static_cast<int>(d));
        LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Tip", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
             {"type": "Text", "text": "Tip", "alignment": "MiddleRight", "horizontalOverflow": "Overflow", "fontSize": 20}]}]}]})");
        Interface::SetLayoutDirection(d);
        Frames(1);
        const Rect box = ScreenRect("Canvas/Tip");
        float left = box.XMax(), right = box.x;
        for (const UiQuad& q : Ui().DrawList().quads) {
            left = std::min(left, q.x0);
            right = std::max(right, q.x1);
        }
        if (d == LayoutDirection::RightToLeft) EXPECT_LT(left, box.x + 3);
        else EXPECT_GT(right, box.XMax() - 3);
    }
}

TEST_F(SystemFonts, ACharacterNoFontDrawsIsCounted) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Odd", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
         {"type": "Text", "text": "a\uE000b"}]}]}]})");
    Frames(1);
    EXPECT_EQ(Get<Text>("Canvas/Odd")->MissingGlyphs(), 1);  // a private-use character
}

}  // namespace
}  // namespace nw::test
