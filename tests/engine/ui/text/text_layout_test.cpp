// Layout on Latin text with widths measured from the font: wrapping, hard breaks, cutting a
// word wider than the box, alignment, line spacing, clipping, colour markup, and the preferred
// size agreeing with the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

using testing::InkOrigin;
using testing::LayOut;
using testing::SharedTextEngine;

// A box width of 0 sets no limit, so text without a line break is measured as one line however
// long it is. The tests build their boxes from these measurements, so they hold for whatever font
// the shared engine uses.
float WidthOf(std::string_view text) { return SharedTextEngine().PreferredSize(text, {}, 0).x; }
// One line has no gap below it, so the line spacing does not enter into this height.
float LineHeight() { return SharedTextEngine().PreferredSize("H", {}, 0).y; }
// Room for the widest word of "aaa bbb ccc" and not for two words.
float OneWordBox() { return std::max({WidthOf("aaa"), WidthOf("bbb"), WidthOf("ccc")}) + 1; }

// A boxWidth of 0 means no limit. The expected lines leave out the space at which a line was
// broken.
struct WrapCase {
    const char* name;
    float boxWidth;
    Wrap wrap;
    std::vector<std::string> lines;
};

TEST(TextWrapping, LinesBreakAtSpacesToFitTheBox) {
    // The extra half unit keeps rounding from pushing the last word down, yet is far too little to
    // let another word in.
    const WrapCase cases[] = {
        {"room for one word", OneWordBox(), Wrap::Wrap, {"aaa", "bbb", "ccc"}},
        {"room for two words", WidthOf("aaa bbb") + 0.5f, Wrap::Wrap, {"aaa bbb", "ccc"}},
        {"room for all", WidthOf("aaa bbb ccc") + 0.5f, Wrap::Wrap, {"aaa bbb ccc"}},
        {"no box width", 0, Wrap::Wrap, {"aaa bbb ccc"}},
        {"overflow runs on", OneWordBox(), Wrap::Overflow, {"aaa bbb ccc"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.wrap = c.wrap;
        const TextLayout layout = LayOut("aaa bbb ccc", style, c.boxWidth);
        EXPECT_EQ(layout.lines, c.lines);
        // Only rows that wrap in a real box can promise this: an overflowing line is wider than
        // its box, and a box width of 0 would make the limit 0.
        if (c.wrap == Wrap::Wrap && c.boxWidth > 0) {
            EXPECT_LE(layout.width, c.boxWidth);
        }
    }
}

TEST(TextWrapping, LineBreaksInTheTextStartNewLines) {
    // "\r\n" has to count as one break, or an empty line would appear between "aaa" and "bbb". A
    // break at the very end opens an empty last line, while empty text has no lines at all.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"aaa\nbbb", {"aaa", "bbb"}},
        {"aaa\r\nbbb\rccc", {"aaa", "bbb", "ccc"}},
        {"aaa\n\nbbb", {"aaa", "", "bbb"}},
        {"aaa\n", {"aaa", ""}},
        {"aaa   \nbbb", {"aaa", "bbb"}},  // a line's trailing spaces are not its text
        {"", {}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LayOut(text, {}, 1000).lines, lines);
    }
}

TEST(TextWrapping, AWordWiderThanTheBoxBreaksBetweenGraphemes) {
    // "é" written as e + combining acute: a line never starts with the accent alone.
    const std::string word = "abcde\xCC\x81" "fghe\xCC\x81ijkle\xCC\x81mnop";
    // Four letters fit, so the first break falls just before the accented e, which must move down
    // together with its accent.
    const float box = WidthOf("abcd") + 0.5f;
    const TextLayout layout = LayOut(word, {}, box);
    // Several lines are required so that the loop below looks at more than one break.
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const std::string& line : layout.lines) {
        EXPECT_FALSE(line.starts_with("\xCC\x81")) << line;
        EXPECT_LE(WidthOf(line), box) << line;
        joined += line;
    }
    // The pieces must add up to the word byte for byte: cutting it adds no hyphen and neither
    // loses nor repeats a character.
    EXPECT_EQ(joined, word);
}

struct AlignCase {
    const char* text;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    bool rightToLeft;  // the interface's direction
    float dx, dy;      // of the ink, as a share of the room left in the box
};

// Left and Right are the interface's start and end, whatever each paragraph's own direction: a
// number in a right-to-left row sits at its end like the row's words.
TEST(TextAlignment, LinesMoveWithinTheBoxAndLeftIsTheInterfacesStart) {
    const AlignCase cases[] = {
        {"aaa", HorizontalAlign::Left, VerticalAlign::Top, false, 0, 0},
        {"aaa", HorizontalAlign::Center, VerticalAlign::Middle, false, 0.5f, 0.5f},
        {"aaa", HorizontalAlign::Right, VerticalAlign::Bottom, false, 1, 1},
        {"aaa", HorizontalAlign::Left, VerticalAlign::Top, true, 1, 0},
        {"سلام", HorizontalAlign::Left, VerticalAlign::Top, true, 1, 0},  // right to left: Left is the right edge
        {"سلام", HorizontalAlign::Center, VerticalAlign::Top, true, 0.5f, 0},
        {"سلام", HorizontalAlign::Right, VerticalAlign::Top, true, 0, 0},
        {"سلام", HorizontalAlign::Left, VerticalAlign::Top, false, 0, 0},  // in a left-to-right interface
        {"سلام", HorizontalAlign::Right, VerticalAlign::Top, false, 1, 0},
        {"0.2", HorizontalAlign::Right, VerticalAlign::Top, true, 0, 0},  // a number at the row's end
        {"0.2", HorizontalAlign::Right, VerticalAlign::Top, false, 1, 0},
        {"60", HorizontalAlign::Left, VerticalAlign::Top, true, 1, 0},
    };
    // The box is larger than the text in both directions, so there is room left for the alignment
    // to share out.
    constexpr float kBoxWidth = 300, kBoxHeight = 200;
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(int(c.horizontal)) + std::to_string(int(c.vertical)) +
                     (c.rightToLeft ? " right to left" : " left to right"));
        TextStyle style;
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        style.rightToLeft = c.rightToLeft;
        // Without a box there is no room to move in, so this layout is the reference. Comparing
        // ink with ink cancels the blank margin beside the first glyph. If the text were 40 wide,
        // centring it in 300 would move it 0.5 * (300 - 40) = 130.
        const TextLayout unboxed = LayOut(c.text, style);
        const TextLayout boxed = LayOut(c.text, style, kBoxWidth, kBoxHeight);
        const Vec2 from = InkOrigin(unboxed), to = InkOrigin(boxed);
        EXPECT_NEAR(to.x - from.x, c.dx * (kBoxWidth - unboxed.width), 1);
        EXPECT_NEAR(to.y - from.y, c.dy * (kBoxHeight - unboxed.height), 1);
    }
}

TEST(TextAlignment, EachLineOfACenteredParagraphIsCenteredOnItsOwn) {
    TextStyle style;
    style.horizontal = HorizontalAlign::Center;
    const float box = WidthOf("aaaaaa") + 1;
    const TextLayout layout = LayOut("aaaaaa\naa", style, box);
    // Six glyphs and then two, as the line break draws nothing; glyph 6 is therefore the first of
    // the second line.
    ASSERT_EQ(layout.glyphs.size(), 8u);
    const float wide = layout.glyphs[0].x0, narrow = layout.glyphs[6].x0;
    // Both lines start with the same letter, so its side margin cancels out. With letters 10 wide,
    // the short line would start (60 - 20) / 2 = 20 further right.
    EXPECT_NEAR(narrow - wide, (WidthOf("aaaaaa") - WidthOf("aa")) / 2, 1);
}

TEST(TextLineSpacing, LinesAreTheFontsLineHeightTimesTheSpacingApart) {
    const float lineHeight = LineHeight();
    for (const float spacing : {0.5f, 1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(spacing);
        TextStyle style;
        style.lineSpacing = spacing;
        const TextLayout layout = LayOut("H\nH\nH", style);
        ASSERT_EQ(layout.glyphs.size(), 3u);
        // The same letter on each line makes the distance between the tops equal to the distance
        // between the lines.
        EXPECT_NEAR(layout.glyphs[1].y0 - layout.glyphs[0].y0, lineHeight * spacing, 1);
        EXPECT_NEAR(layout.glyphs[2].y0 - layout.glyphs[0].y0, 2 * lineHeight * spacing, 1);
        // The spacing scales the steps between lines, not the first line's own height. For a line
        // height of 20 and a spacing of 1.5, three lines take 20 + 2 * 20 * 1.5 = 80.
        EXPECT_FLOAT_EQ(layout.height, lineHeight + 2 * lineHeight * spacing);
    }
}

TEST(TextClipping, GlyphsOutsideTheBoxGoAndThoseAcrossItsEdgeAreCut) {
    // One and a half lines high: with a line height of 20 the box ends at 30, so the first line
    // fits, the second (20 to 40) is cut and the third starts outside.
    const float boxWidth = OneWordBox(), boxHeight = std::round(LineHeight() * 1.5f);
    TextStyle style;
    const TextLayout loose = LayOut("aaa bbb ccc", style, boxWidth, boxHeight);
    style.clip = true;
    const TextLayout clipped = LayOut("aaa bbb ccc", style, boxWidth, boxHeight);
    // Three glyphs for each word; the spaces draw none.
    ASSERT_EQ(loose.glyphs.size(), 9u);
    EXPECT_GT(loose.glyphs.back().y1, boxHeight);  // without clipping the third line hangs out
    EXPECT_EQ(clipped.glyphs.size(), 6u);           // the third line is gone, the second is cut
    for (size_t g = 0; g < clipped.glyphs.size(); ++g) {
        // The same index means the same letter in both layouts, because the glyphs that clipping
        // removes are the last three.
        const PlacedGlyph &cut = clipped.glyphs[g], &whole = loose.glyphs[g];
        EXPECT_GE(cut.x0, 0);
        EXPECT_LE(cut.x1, boxWidth);
        EXPECT_GE(cut.y0, 0);
        EXPECT_LE(cut.y1, boxHeight);
        // The texture rectangle shrinks with the quad, so the ink does not squash.
        EXPECT_NEAR((cut.v1 - cut.v0) / (whole.v1 - whole.v0), (cut.y1 - cut.y0) / (whole.y1 - whole.y0), 1e-4);
    }
    // Glyph 3 is the first of "bbb", on the line that the box's bottom edge crosses.
    EXPECT_LT(clipped.glyphs[3].y1 - clipped.glyphs[3].y0, loose.glyphs[3].y1 - loose.glyphs[3].y0);
}

TEST(TextClipping, AnOverflowingLineIsCutAtTheBoxSide) {
    TextStyle style;
    style.wrap = Wrap::Overflow;
    style.clip = true;
    // The box ends after the first letter of the second word, leaving the rest of the single line
    // outside.
    const float box = WidthOf("aaa b");
    const TextLayout layout = LayOut("aaa bbb ccc", style, box, 100);
    EXPECT_LT(layout.glyphs.size(), 9u);
    for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_LE(glyph.x1, box);
    EXPECT_EQ(layout.lines.size(), 1u);
}

// The line is what remains once valid tags are taken out. A tag that is not understood stays in it
// and is drawn, so its characters need colours too.
struct ColourCase {
    const char* text;
    const char* line;
    std::vector<Color> colours;  // per glyph, left to right
};

TEST(TextMarkup, ColoursApplyPerGlyphAndMalformedTagsShowAsText) {
    const Color white(1, 1, 1, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
    // Closing a tag returns to the colour around it, and an unclosed one lasts to the end. Tag and
    // colour names ignore case. Eight hex digits carry alpha last: 80 is 128 of 255.
    // "<color=nope>a" draws 12 characters of tag and one letter, hence 13 whites.
    const ColourCase cases[] = {
        {"<color=red>ab</color>c", "abc", {red, red, white}},
        {"<COLOR=Blue>a</Color>", "a", {blue}},
        {"<color=blue>a<color=yellow>b</color>c</color>d", "abcd", {blue, yellow, blue, white}},
        {"<color=#ff0000>a</color><color=#0000ff80>b", "ab", {red, Color(0, 0, 1, 128 / 255.0f)}},
        {"<color=\"yellow\">a", "a", {yellow}},
        {"<color=nope>a", "<color=nope>a", std::vector<Color>(13, white)},
        {"<color=#12345>a", "<color=#12345>a", std::vector<Color>(15, white)},
        {"<color=red a", "<color=red a", std::vector<Color>(11, white)},  // the space draws nothing
        {"a</color>", "a</color>", std::vector<Color>(9, white)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = LayOut(c.text);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0], c.line);
        // This must stop the test on a mismatch, since the loop indexes both lists by the same
        // count.
        ASSERT_EQ(layout.glyphs.size(), c.colours.size());
        for (size_t g = 0; g < c.colours.size(); ++g) EXPECT_EQ(layout.glyphs[g].color, c.colours[g]) << g;
    }
}

TEST(TextPreferredSize, AgreesWithTheLayout) {
    // The mixed text is measured both without a limit and in a narrow box, so direction changes,
    // fallback scripts and a hard break meet wrapping too. The Thai text has no spaces to break
    // at.
    const std::pair<const char*, float> cases[] = {
        {"aaa bbb ccc", 0},
        {"aaa bbb ccc", 60},
        {"<color=red>mixed</color> سلام and 森林\nsecond line", 0},
        {"<color=red>mixed</color> سلام and 森林\nsecond line", 90},
        {"ฉันชอบอ่านหนังสือทุกวัน", 70},
    };
    for (const auto& [text, width] : cases) {
        SCOPED_TRACE(text);
        // Both calls get the same style and width; a box sized from PreferredSize would otherwise
        // not fit the text laid out in it.
        const TextLayout layout = LayOut(text, {}, width);
        const Vec2 size = SharedTextEngine().PreferredSize(text, {}, width);
        EXPECT_FLOAT_EQ(size.x, layout.width);
        EXPECT_FLOAT_EQ(size.y, layout.height);
    }
}

}  // namespace
}  // namespace nw::text
