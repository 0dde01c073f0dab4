// The interface the game ships: every label of the game's scenes keeps at least 9 pixels of
// x-height (Noto Sans's is 0.54 em) at the smallest scale its canvas takes on a 1280 x 800 screen,
// and the language sample draws all twelve languages with no missing glyph, Thai and Arabic
// wrapped in a narrow box between words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/json_value.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

constexpr float kXHeight = 0.54f;
constexpr float kScreenW = 1280, kScreenH = 800;

float Number(const Value& obj, std::string_view key, float fallback) {
    const Value* v = obj.Find(key);
    return v && v->IsNumber() ? static_cast<float>(v->AsNumber()) : fallback;
}

// Whatever the width-or-height weight, a scaled canvas's factor lies between its width's and
// its height's: the smaller of the two is its smallest.
float SmallestScale(const Value& components, float inherited) {
    for (const Value& c : components.AsArray()) {
        const Value* type = c.Find("type");
        if (!type || type->AsString() != "CanvasScaler") continue;
        float rw = 1280, rh = 720;
        if (const Value* ref = c.Find("referenceResolution"); ref && ref->IsArray() && ref->AsArray().size() == 2) {
            rw = static_cast<float>(ref->AsArray()[0].AsNumber());
            rh = static_cast<float>(ref->AsArray()[1].AsNumber());
        }
        return std::min(kScreenW / rw, kScreenH / rh);
    }
    return inherited;
}

void CheckLabels(const Value& objects, float scale, const std::string& path, int& labels) {
    for (const Value& o : objects.AsArray()) {
        const Value* name = o.Find("name");
        const std::string here = path + (name ? name->AsString() : "?");
        float s = scale;
        if (const Value* components = o.Find("components"); components && components->IsArray()) {
            s = SmallestScale(*components, scale);
            for (const Value& c : components->AsArray()) {
                const Value* type = c.Find("type");
                if (!type || type->AsString() != "Text") continue;
                ++labels;
                EXPECT_GE(Number(c, "fontSize", 32) * s * kXHeight, 9) << here;
            }
        }
        if (const Value* children = o.Find("children"); children && children->IsArray()) CheckLabels(*children, s, here + "/", labels);
    }
}

TEST(InterfaceContent, EveryLabelKeepsNinePixelsOfXHeightOnA1280By800Screen) {
    int labels = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(NW_GAME_DIR) / "scenes")) {
        if (entry.path().filename() == "build.json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Value doc;
        std::string error;
        ASSERT_TRUE(ParseJsonFile(entry.path().string(), doc, error)) << error;
        CheckLabels(*doc.Find("objects"), 1, "", labels);
    }
    EXPECT_GT(labels, 30);
}

class LanguageSample : public EngineTest {
protected:
    LanguageSample() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        EngineTest::SetUp();
        engine->Render().width = static_cast<int>(kScreenW);
        engine->Render().height = static_cast<int>(kScreenH);
        std::string problem;
        ASSERT_TRUE(engine->LoadSceneNow("ui-languages", problem)) << problem;
        Frames(1);
    }
    // Every line of `label` ends where one of `words` does (a compound of them may stay whole);
    // the words are joined by `space` and a line's trailing space is not its text.
    void ExpectBreaksBetween(std::string_view label, const std::vector<std::string>& words, std::string_view space,
                             size_t minLines) {
        SCOPED_TRACE(label);
        const Text& t = *Get<Text>(label);
        std::set<size_t> ends;
        std::string joined;
        for (const std::string& w : words) {
            if (!joined.empty()) joined += space;
            joined += w;
            ends.insert(joined.size());
        }
        ASSERT_EQ(t.text, joined);
        EXPECT_GE(t.Lines().size(), minLines);
        EXPECT_EQ(t.MissingGlyphs(), 0);
        size_t end = 0;
        for (const std::string& line : t.Lines()) {
            ASSERT_EQ(joined.compare(end, line.size(), line), 0) << line;
            end += line.size();
            EXPECT_TRUE(ends.contains(end)) << "a line ends inside a word: " << line;
            if (!space.empty() && joined.compare(end, space.size(), space) == 0) end += space.size();
        }
        EXPECT_EQ(end, joined.size());
    }
};

TEST_F(LanguageSample, EveryLanguageDrawsOnOneLineWithNoMissingGlyph) {
    const char* const languages[] = {"English", "Spanish", "Chinese", "Vietnamese", "Arabic", "French",
                                     "Russian", "Korean", "Thai", "Japanese", "Italian", "Portuguese"};
    const Rect narrow = Get<RectTransform>("Canvas/Narrow")->ScreenRect();
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        const Text* sample = Get<Text>(std::string("Canvas/Languages/") + language + "/Sample");
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->MissingGlyphs(), 0);
        EXPECT_EQ(sample->LineCount(), 1);
        // A right-to-left line is set against its box's right edge: that edge must stay clear of
        // the narrow panel beside the list, or the line's first letters are drawn under it.
        const Rect box = sample->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(box.width, 0);
        EXPECT_LT(box.XMax(), narrow.XMin());
    }
}

TEST_F(LanguageSample, ThaiAndArabicWrapBetweenWordsInTheNarrowBox) {
    ExpectBreaksBetween("Canvas/Narrow/Thai", {"จง", "หา", "โน้ต", "แปด", "แผ่น", "ก่อน", "ที่", "เขา", "จะ", "พบ", "คุณ"}, "", 3);
    ExpectBreaksBetween("Canvas/Narrow/Arabic", {"اعثر", "على", "الأوراق", "الثماني", "قبل", "أن", "يجدك."}, " ", 2);
}

}  // namespace
}  // namespace nw::test
