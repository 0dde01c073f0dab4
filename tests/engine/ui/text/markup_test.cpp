// Reading a label's text: UTF-8 into UTF-16 with the byte offsets lines are cut by, broken
// UTF-8 as U+FFFD, and colour values.
#include <gtest/gtest.h>

#include "engine/ui/text/markup.h"

namespace nw::text {
namespace {

TEST(TextMarkupDecoding, UnitsAndByteOffsetsFollowTheUtf8) {
    MarkupText out;
    ParseMarkup("a\xC3\xA9<color=red>\xE6\xA3\xAE</color>\xF0\x9F\x8C\xB2", Color(1, 1, 1, 1), out);  // a é 森 🌲
    EXPECT_EQ(out.units, u"a\u00E9\u68EE\U0001F332");
    EXPECT_EQ(out.utf8, "a\xC3\xA9\xE6\xA3\xAE\xF0\x9F\x8C\xB2");
    EXPECT_EQ(out.byteOf, (std::vector<uint32_t>{0, 1, 3, 6, 6, 10}));  // both halves of the pair start at 6
    ASSERT_EQ(out.colours.size(), 5u);
    EXPECT_EQ(out.colours[2], Color(1, 0, 0, 1));
    EXPECT_EQ(out.colours[3], Color(1, 1, 1, 1));
}

TEST(TextMarkupDecoding, BrokenUtf8ReadsAsReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\x80z", u"a\uFFFDz"},              // a lone continuation byte
        {"\xC3", u"\uFFFD"},                   // cut short at the end
        {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE6\xA3z", u"\uFFFDz"},
    };
    for (const auto& [text, units] : cases) {
        MarkupText out;
        ParseMarkup(text, {}, out);
        EXPECT_EQ(out.units, units) << text;
        EXPECT_EQ(out.byteOf.size(), out.units.size() + 1);
        EXPECT_EQ(out.byteOf.back(), out.utf8.size());
    }
}

TEST(TextMarkupColours, NamesAndHexValues) {
    const std::pair<const char*, Color> good[] = {
        {"red", Color(1, 0, 0, 1)},       {"GREY", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"gray", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"orange", Color(1, 165 / 255.0f, 0, 1)}, {"#00FF00", Color(0, 1, 0, 1)},
        {"#ffffff00", Color(1, 1, 1, 0)},
    };
    for (const auto& [value, colour] : good) {
        Color read;
        EXPECT_TRUE(ParseColourValue(value, read)) << value;
        EXPECT_EQ(read, colour) << value;
    }
    for (const char* bad : {"", "#", "#fff", "#ff00zz", "#ff0000f", "#ff0000ff00", "redd", "re d"}) {
        Color read;
        EXPECT_FALSE(ParseColourValue(bad, read)) << bad;
    }
}

}  // namespace
}  // namespace nw::text
