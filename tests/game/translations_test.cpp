// The translation table and the labels that show it: every text has all twelve languages, every
// translated label of the game's scenes names a text of the table, and no label overflows its
// rectangle, or lacks a glyph, in any language, on a 1280 x 720 screen. Our house adverts' words
// too: all twelve languages, each fitting the advert's labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_creative.h"
#include "platform/ads.h"
#include "platform/prefs.h"
#include "settings/get_language.h"
#include "settings/language.h"
#include "settings/translation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class GameTexts : public EngineTest {
protected:
    GameTexts() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        EngineTest::SetUp();
        engine->Render().width = 1280;
        engine->Render().height = 720;
    }
    const std::vector<void*>& Table() {
        const std::vector<void*>* table = engine->GetAssets().FindCollection(TypeIdOf<Translation>(), "translations");
        EXPECT_NE(table, nullptr);
        static const std::vector<void*> none;
        return table ? *table : none;
    }
    void Load(const std::string& scene) {
        std::string problem;
        ASSERT_TRUE(engine->LoadSceneNow(scene, problem)) << problem;
        Frames(1);
    }
    // Shows every panel and variant the scene keeps hidden, so each of its labels is laid out.
    static void ShowAll(GameObject& o) {
        if (!o.ActiveSelf() && o.Name() != "Fade") o.SetActive(true);
        for (GameObject* c : o.Children()) ShowAll(*c);
    }
};

TEST_F(GameTexts, EveryTextHasAllTwelveLanguages) {
    ASSERT_GT(Table().size(), 30u);
    for (void* p : Table()) {
        const auto& t = *static_cast<Translation*>(p);
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.texts.size(), kLanguageNames.size());
        for (size_t i = 0; i < t.texts.size(); ++i) EXPECT_FALSE(t.texts[i].empty()) << kLanguageNames[i];
    }
}

TEST_F(GameTexts, EveryHouseAdvertHasAllTwelveLanguagesAndFitsItsLabels) {
    const std::vector<void*>* adverts = engine->GetAssets().FindCollection(TypeIdOf<HouseCreative>(), "house adverts");
    ASSERT_NE(adverts, nullptr);
    ASSERT_FALSE(adverts->empty());
    Load("menu");
    for (GameObject* root : engine->GetWorld().Roots()) ShowAll(*root);
    // The surface would hide its slots again, no advert being loaded: the words are set here.
    Get<AdvertSurface>("Adverts")->SetEnabled(false);
    for (void* p : *adverts) {
        const auto& c = *static_cast<HouseCreative*>(p);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.headlines.size(), kLanguageNames.size());
        ASSERT_EQ(c.bodies.size(), kLanguageNames.size());
        EXPECT_EQ(c.headlines[0], c.headline);
        EXPECT_EQ(c.bodies[0], c.body);
        const std::string slot = c.format == HouseCreative::Format::banner ? "Adverts/Banners/Banner/"
                                                                             : "Adverts/Interstitial Canvas/Interstitial/";
        for (size_t language = 0; language < kLanguageNames.size(); ++language) {
            SCOPED_TRACE(kLanguageNames[language]);
            Text& headline = *Get<Text>(slot + "Headline");
            Text& body = *Get<Text>(slot + "Body");
            headline.text = c.headlines[language];
            body.text = c.bodies[language];
            Frames(1);
            for (Text* label : {&headline, &body}) {
                const auto* box = label->GetComponent<RectTransform>();
                const std::string where = label->GetGameObject().Path() + ": \"" + label->text + "\"";
                EXPECT_FALSE(label->text.empty()) << where;
                const Vec2 size = engine->Interface().Text().Preferred(*label, box->Width());
                EXPECT_LE(size.x, box->Width() + 0.5f) << where;
                EXPECT_LE(size.y, box->Height() + 0.5f) << where;
                EXPECT_EQ(label->MissingGlyphs(), 0) << where;
            }
        }
    }
}

const char* const kScenes[] = {"menu", "forest", "win", "lose", "rules"};

TEST_F(GameTexts, EveryTranslatedLabelNamesATableText) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        Load(scene);
        int labels = 0;
        for (Component* c : detail::ComponentsOfType(TypeIdOf<GetLanguage>())) {
            const auto& g = static_cast<const GetLanguage&>(*c);
            ++labels;
            EXPECT_NE(g.text, nullptr) << g.GetGameObject().Path();
        }
        EXPECT_GT(labels, 0);
    }
}

TEST_F(GameTexts, NoLabelOverflowsOrLacksAGlyphInAnyLanguage) {
    for (const char* scene : kScenes) {
        for (int language = 0; language < static_cast<int>(kLanguageNames.size()); ++language) {
            SCOPED_TRACE(std::string(scene) + " in " + std::string(kLanguageNames[static_cast<size_t>(language)]));
            Prefs::SetInt("Assembly_Language", language);
            Load(scene);
            for (GameObject* root : engine->GetWorld().Roots()) ShowAll(*root);
            Frames(1);
            for (Component* c : detail::ComponentsOfType(TypeIdOf<GetLanguage>())) {
                auto& g = static_cast<GetLanguage&>(*c);
                const Text* label = g.txt.Get();
                if (!label || !g.text) continue;  // the table test reports these
                ASSERT_EQ(label->text, g.text->texts[static_cast<size_t>(language)]) << g.GetGameObject().Path();
            }
            // Every label, the translated ones and those the settings write (the language's own
            // name, the value words), fits its rectangle.
            for (Component* c : detail::ComponentsOfType(TypeIdOf<Text>())) {
                auto& label = static_cast<Text&>(*c);
                const auto* box = label.GetComponent<RectTransform>();
                if (!box || label.text.empty() || !label.GetGameObject().ActiveInHierarchy()) continue;
                const std::string where = label.GetGameObject().Path() + ": \"" + label.text + "\"";
                const Vec2 size = engine->Interface().Text().Preferred(label, box->Width());
                EXPECT_LE(size.x, box->Width() + 0.5f) << where;
                EXPECT_LE(size.y, box->Height() + 0.5f) << where;
                EXPECT_EQ(label.MissingGlyphs(), 0) << where;
            }
        }
    }
}

}  // namespace
}  // namespace nw::test
