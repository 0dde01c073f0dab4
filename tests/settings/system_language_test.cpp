// The first start's language: the locale variables in the C library's order of precedence, the
// language part of a locale name, English for anything else; a stored language is never replaced.
#include "settings/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

TEST(SystemLanguage, TheFirstSetVariableDecidesAndUnknownLanguagesAreEnglish) {
    struct Case { const char* lcAll; const char* lcMessages; const char* lang; int language; };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "ar_EG.UTF-8", 4},
        {nullptr, "ja_JP.UTF-8", "ar_EG.UTF-8", 9},
        {"pt_BR.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", 11},
        {"", "", "ru_RU", 6},                  // empty is unset
        {"C", nullptr, "fr_FR.UTF-8", 0},       // C decides, and it names no language
        {nullptr, "de_DE.UTF-8", "es_ES", 0},   // German is not ours: English, not the next one
        {nullptr, nullptr, "zh_TW.UTF-8", 2},
        {nullptr, nullptr, "ko", 7},
        {nullptr, nullptr, "it_IT@euro", 10},
        {nullptr, nullptr, "th_TH.TIS-620", 8},
        {nullptr, nullptr, "vi_VN", 3},
        {nullptr, nullptr, "en_GB.UTF-8", 0},
        {nullptr, nullptr, "es_MX", 1},
        {nullptr, nullptr, "e", 0},             // a prefix of a code is no code
        {nullptr, nullptr, "arz_EG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(SystemLanguage(c.lcAll, c.lcMessages, c.lang), c.language);
    }
}

class FirstStartLanguage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* was = std::getenv(v);
            saved.emplace_back(v, was ? std::optional<std::string>(was) : std::nullopt);
            ::unsetenv(v);
        }
        ::setenv("LANG", "ar_EG.UTF-8", 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        EngineTest::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(FirstStartLanguage, AnEmptyStoreTakesTheLocaleAndAStoredOneStays) {
    StoreSystemLanguageOnce();
    EXPECT_EQ(Prefs::GetInt("Assembly_Language", -1), 4);

    Prefs::SetInt("Assembly_Language", 5);
    StoreSystemLanguageOnce();
    EXPECT_EQ(Prefs::GetInt("Assembly_Language", -1), 5);
    // English, stored by the player, is a choice too and is kept.
    Prefs::SetInt("Assembly_Language", 0);
    StoreSystemLanguageOnce();
    EXPECT_EQ(Prefs::GetInt("Assembly_Language", -1), 0);
}

// A label is the first reader in every scene: its text is in the locale's language at once.
TEST_F(FirstStartLanguage, TheFirstLabelShowsTheLocalesLanguage) {
    LoadScene(R"({"objects": [{"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "Play"}, {"type": "GetLanguage", "translations":
        ["Play", "Jugar", "开始", "Chơi", "العب", "Jouer", "Играть", "플레이", "เล่น", "プレイ", "Gioca", "Jogar"]}]}]})");
    Frames(1);
    EXPECT_EQ(Get<Text>("Label")->text, "العب");
}

}  // namespace
}  // namespace nw::test
