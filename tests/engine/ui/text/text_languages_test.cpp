// The twelve languages of the game: every sample sentence draws with no missing glyph, Arabic
// joins and runs right to left, Thai breaks between dictionary words, and characters no face
// has are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

using testing::LayOut;
using testing::SameTexels;
using testing::SharedTextEngine;

struct Sample {
    const char* language;
    const char* sentence;
};

// In the language index's order.
constexpr Sample kSamples[] = {
    {"English", "The night is dark and the forest is quiet."},
    {"Spanish", "La noche es oscura y el bosque está en silencio."},
    {"Chinese", "夜色深沉，森林一片寂静。"},
    {"Vietnamese", "Đêm tối và khu rừng thật yên tĩnh."},
    {"Arabic", "الليل مظلم والغابة هادئة."},
    {"French", "La nuit est sombre et la forêt est silencieuse."},
    {"Russian", "Ночь темна, и лес безмолвен."},
    {"Korean", "밤은 어둡고 숲은 고요하다."},
    {"Thai", "กลางคืนมืดและป่าเงียบสงบ"},
    {"Japanese", "夜は暗く、森は静まり返っている。"},
    {"Italian", "La notte è buia e la foresta è silenziosa."},
    {"Portuguese", "A noite está escura e a floresta está silenciosa."},
};

TEST(TextLanguages, EverySampleSentenceDrawsWithNoMissingGlyph) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.language);
        const TextLayout layout = LayOut(sample.sentence, {}, 4000);
        EXPECT_EQ(layout.missingGlyphs, 0);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0], sample.sentence);
        EXPECT_GT(layout.glyphs.size(), 5u);
        EXPECT_GT(layout.width, 100);
    }
}

TEST(TextLanguages, HanTakesTheRegionalFormsOfItsParagraph) {
    // 直 is drawn differently in Chinese and Japanese; kana makes the paragraph Japanese.
    const TextLayout chinese = LayOut("直");
    const TextLayout japanese = LayOut("直す");
    ASSERT_EQ(chinese.glyphs.size(), 1u);
    ASSERT_EQ(japanese.glyphs.size(), 2u);
    EXPECT_FALSE(SameTexels(chinese.glyphs[0], japanese.glyphs[0]));
}

TEST(TextArabic, LettersJoinAndRunRightToLeft) {
    // بيت: beh, yeh, teh; joined they take their initial, medial and final forms.
    std::vector<PlacedGlyph> isolated;
    for (const char* letter : {"ب", "ي", "ت"}) {
        const TextLayout alone = LayOut(letter);
        ASSERT_EQ(alone.glyphs.size(), 1u) << letter;
        isolated.push_back(alone.glyphs[0]);
    }
    const TextLayout word = LayOut("<color=red>ب</color>ي<color=blue>ت</color>");
    ASSERT_EQ(word.glyphs.size(), 3u);
    for (const PlacedGlyph& joined : word.glyphs)
        for (const PlacedGlyph& alone : isolated) EXPECT_FALSE(SameTexels(joined, alone));
    const auto first = std::find_if(word.glyphs.begin(), word.glyphs.end(),
                                    [](const PlacedGlyph& g) { return g.color == Color(1, 0, 0, 1); });
    const auto last = std::find_if(word.glyphs.begin(), word.glyphs.end(),
                                   [](const PlacedGlyph& g) { return g.color == Color(0, 0, 1, 1); });
    ASSERT_NE(first, word.glyphs.end());
    ASSERT_NE(last, word.glyphs.end());
    EXPECT_GT(first->x0, last->x1 - 1);  // the first letter read is the rightmost
}

TEST(TextArabic, MixedParagraphKeepsLatinWordsLeftToRightInside) {
    // An Arabic paragraph with an English word: the word reads left to right, and sits to the
    // left of the Arabic that precedes it.
    const TextLayout layout = LayOut("<color=red>مرحبا</color> <color=blue>ab</color>");
    std::vector<float> blue, red;
    for (const PlacedGlyph& g : layout.glyphs) (g.color == Color(0, 0, 1, 1) ? blue : red).push_back(g.x0);
    ASSERT_EQ(blue.size(), 2u);
    ASSERT_FALSE(red.empty());
    EXPECT_LT(blue[0], blue[1]);
    EXPECT_LT(blue[1], *std::min_element(red.begin(), red.end()));
}

TEST(TextArabic, WrappedLinesHoldTheWordsInReadingOrderFromTheRightEdge) {
    TextStyle arabic;  // as the Arabic interface lays it out
    arabic.rightToLeft = true;
    const float box = std::max(SharedTextEngine().PreferredSize("الليل مظلم", arabic, 0).x,
                               SharedTextEngine().PreferredSize("والغابة هادئة", arabic, 0).x) + 1;
    const TextLayout layout = LayOut("الليل مظلم والغابة هادئة", arabic, box);
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"الليل مظلم", "والغابة هادئة"}));
    for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_LE(glyph.x1, box + 1);
    EXPECT_GT(layout.glyphs.back().x1, box - 3);  // Left is the start: the right edge
}

TEST(TextThai, NarrowBoxBreaksBetweenDictionaryWordsOnly) {
    // "I like reading books every day", word by word.
    const std::vector<std::string> words = {"ฉัน", "ชอบ", "อ่าน", "หนังสือ", "ทุก", "วัน"};
    const std::string sentence = std::accumulate(words.begin(), words.end(), std::string());
    float widest = 0;
    for (const std::string& word : words) widest = std::max(widest, SharedTextEngine().PreferredSize(word, {}, 0).x);
    // Room for the widest word (so no word needs cutting) and not for the sentence.
    const TextLayout layout = LayOut(sentence, {}, widest + 2);
    ASSERT_GE(layout.lines.size(), 3u);
    size_t next = 0;
    for (const std::string& line : layout.lines) {
        std::string wordsOnLine;
        while (next < words.size() && wordsOnLine.size() < line.size()) wordsOnLine += words[next++];
        EXPECT_EQ(line, wordsOnLine) << "a line that is not whole words";
    }
    EXPECT_EQ(next, words.size());
}

struct MissingCase {
    const char* text;
    int missing;
};

TEST(TextMissingGlyphs, CharactersNoFaceHasAreCountedAndDrawnAsABox) {
    const MissingCase cases[] = {
        {"\xEE\x80\x80", 1},            // U+E000, private use
        {"a\xEE\x80\x80" "b", 1},
        {"\xF3\xB0\x80\x80\xEE\x80\x81", 2},  // U+F0000 (plane 15 private use), U+E001
        {"a\xE2\x80\x8D" "b\t", 0},     // a zero-width joiner and a tab draw nothing and are not missing
        {"abc", 0},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LayOut(c.text).missingGlyphs, c.missing);
    }
    EXPECT_EQ(LayOut("\xEE\x80\x80").glyphs.size(), 1u);  // the box
}

TEST(TextMissingGlyphs, WithoutFacesEveryCharacterIsMissingAndSizesRemain) {
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "nightwood-no-fonts";
    std::filesystem::create_directories(empty);
    std::vector<std::string> problems;
    auto engine = TextEngine::Create(empty.string(), problems);
    EXPECT_EQ(problems.size(), 4u);  // Latin, Arabic, Thai and CJK, each said once
    TextLayout layout;
    engine->Layout("ab cd", {}, 0, 0, layout);
    EXPECT_EQ(layout.missingGlyphs, 5);  // the space too: no face has it
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_GT(layout.width, 0);
    EXPECT_GT(layout.height, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0], "ab cd");
}

TEST(TextMissingGlyphs, AScriptWhoseFaceIsMissingFallsBackToTheOthers) {
    // A folder with Noto Sans only: Latin draws, Thai has no face left and counts as missing.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "nightwood-latin-only";
    std::filesystem::create_directories(root / "truetype/noto");
    const auto link = root / "truetype/noto/NotoSans-Regular.ttf";
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", link);
    std::vector<std::string> problems;
    auto engine = TextEngine::Create(root.string(), problems);
    EXPECT_EQ(problems.size(), 3u);
    TextLayout layout;
    engine->Layout("ok ไทย", {}, 0, 0, layout);
    EXPECT_EQ(layout.missingGlyphs, 3);
    EXPECT_EQ(layout.glyphs.size(), 5u);  // o, k and three boxes
}

}  // namespace
}  // namespace nw::text
