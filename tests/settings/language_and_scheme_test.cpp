// Labels in the stored language and interface variants by the stored control scheme.
#include <array>
#include <string>

#include "engine/input/input_state.h"
#include "platform/prefs.h"
#include "settings/controller_scheme_type.h"
#include "settings/controller_simple_sheme.h"
#include "settings/save_language.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Builds one label object as JSON. Its twelve translations are the name and an index, so "A" gets
// "A 0" to "A 11" and the text on show tells which index was read. The text starts as "unset",
// which is in no list, so a label that was never written stands out.
std::string Label(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "unset"},
            {"type": "GetLanguage", "translations": [)" +
           [&] {
               std::string list;
               // Only the first entry goes without a leading comma, giving "A 0", "A 1" and so on;
               // a comma too many would make the scene invalid JSON.
               for (int i = 0; i < 12; ++i) list += (i ? ", \"" : "\"") + name + " " + std::to_string(i) + "\"";
               return list;
           }() + "]}]}";
}

class Languages : public EngineTest {
protected:
    // D starts inactive and Short has a single translation, for the two cases where a label can't
    // simply follow the index. The slider ends at 11, the last index of the twelve names, and its
    // event calls SaveLanguages on the same object, so moving it is all a test has to do.
    void Load() {
        LoadScene(R"({"objects": [)" + Label("A") + "," + Label("B") + "," + Label("C") + "," + Label("D", false) + R"(,
            {"name": "Short", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "kept"},
             {"type": "GetLanguage", "translations": ["only English"]}]},
            {"name": "Language", "components": [{"type": "RectTransform"},
             {"type": "Slider", "maxValue": 11, "wholeNumbers": true, "onValueChanged": ["Language:SaveLanguage.SaveLanguages"]},
             {"type": "SaveLanguage", "slid": "Language", "descriptionSatus": "Status",
              "languageStatus": ["English", "Español", "中文", "Tiếng Việt", "العربية", "Français", "Русский", "한국어", "ไทย", "日本語", "Italiano", "Português"]}]},
            {"name": "Status", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        Frames(1);
    }
    std::string Text_(const char* path) { return Get<Text>(path)->text; }
};

TEST_F(Languages, EmptyStoreShowsEnglishEverywhere) {
    Load();
    EXPECT_EQ(Text_("A"), "A 0");
    EXPECT_EQ(Text_("C"), "C 0");
    // Nothing is stored, so index 0 is used for the labels, the status and the slider alike.
    EXPECT_EQ(Text_("Status"), "English");
    EXPECT_EQ(Get<Slider>("Language")->Value(), 0);
}

TEST_F(Languages, AChangeReTextsActiveLabelsAndAnInactiveOneWhenEnabled) {
    Load();
    // No frame runs between this call and the checks below, so the store, the status and the
    // active labels must all have changed inside SetValue.
    Get<Slider>("Language")->SetValue(9);
    EXPECT_EQ(Prefs::GetInt("Assembly_Language", 0), 9);
    EXPECT_EQ(Text_("Status"), "日本語");
    for (const char* p : {"A", "B", "C"}) EXPECT_EQ(Text_(p), std::string(p) + " 9");
    // An inactive label isn't reached by the change. It reads the stored 9 when it is enabled
    // further down, again without a frame in between.
    EXPECT_EQ(Text_("D"), "unset");
    // A list too short for the index keeps the label's text.
    EXPECT_EQ(Text_("Short"), "only English");
    Object("D")->SetActive(true);
    EXPECT_EQ(Text_("D"), "D 9");
}

TEST_F(Languages, AStatusListTooShortKeepsTheStatus) {
    Load();
    // Three names leave indices 0 to 2, so 5 has no status text and "English" from loading stays.
    // The labels have lists of their own and still move to 5.
    Get<SaveLanguage>("Language")->languageStatus.resize(3);
    Get<Slider>("Language")->SetValue(5);
    EXPECT_EQ(Text_("Status"), "English");
    EXPECT_EQ(Text_("A"), "A 5");
}

TEST_F(Languages, TheTableEntryReplacesTheSceneList) {
    LoadScene(R"({"objects": [{"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "GetLanguage", "text": "Play", "translations": ["overwritten"]}]}]})");
    const auto& texts = Get<GetLanguage>("Play")->translations;
    // The scene gives one translation, so a size of twelve proves the list was replaced through
    // the label's "text" key. The assertion stops the test before texts[0] could be read from an
    // empty list.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(Get<Text>("Play")->text, texts[0]);
}

// Three variants under one root, shown by a scheme component.
std::string SchemeScene(const std::string& type) {
    // The order of uiTypes is what gives a stored scheme its meaning: 0 is Off, 1 is XBX and 2 is
    // PS.
    return R"({"objects": [{"name": "Prompt", "components": [{"type": ")" + type +
           R"(", "uiTypes": ["Prompt/Off", "Prompt/XBX", "Prompt/PS"]}],
        "children": [{"name": "Off"}, {"name": "XBX"}, {"name": "PS"}]}]})";
}

class Schemes : public EngineTest {
protected:
    // Joins the names of all active variants, so two left on together read as "XBX+PS" and fail
    // the comparison instead of one hiding the other.
    std::string Shown() {
        std::string shown;
        for (const char* v : {"Off", "XBX", "PS"}) {
            if (Object((std::string("Prompt/") + v).c_str())->ActiveSelf()) shown += std::string(shown.empty() ? "" : "+") + v;
        }
        return shown;
    }
    void Reenable() {
        Object("Prompt")->SetActive(false);
        Object("Prompt")->SetActive(true);
    }
};

TEST_F(Schemes, EnabledVariantByStoreAndPad) {
    struct Case { std::string type; int scheme; bool pad; std::string shown; };
    // ControllerSchemeType goes by the stored index with or without a pad, and an index past the
    // list shows Off. ControllerSimpleSheme shows Off without a pad even when 2 is stored, and
    // follows the index once a pad is connected. An empty store counts as 1, XBX, for both.
    const std::array<Case, 8> cases{{
        {"ControllerSchemeType", -100, false, "XBX"},  // -100: the store left empty
        {"ControllerSchemeType", 2, false, "PS"},
        {"ControllerSchemeType", 0, true, "Off"},
        {"ControllerSchemeType", 7, true, "Off"},  // beyond the list
        {"ControllerSimpleSheme", 2, false, "Off"},
        {"ControllerSimpleSheme", 0, true, "Off"},
        {"ControllerSimpleSheme", 2, true, "PS"},
        {"ControllerSimpleSheme", -100, true, "XBX"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.scheme) + (c.pad ? " pad" : " touch"));
        // Each case needs a fresh start: the last one expects the empty-store result right after a
        // case that stored 2.
        StartEngine();
        if (c.scheme != -100) Prefs::SetInt("Assembly_Scheme_Controller", c.scheme);
        if (c.pad) engine->GetInput().ConnectGamepad("pad");
        // The pad and the scheme must be in place before the scene loads, because Shown is read
        // straight after loading with no frame between.
        Frames(1);
        LoadScene(SchemeScene(c.type));
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(Schemes, TheSchemeControlMovesTheFirstSchemeTypeAtOnceTheSimpleOneWhenReenabled) {
    engine->GetInput().ConnectGamepad("pad");
    Frames(1);
    LoadScene(R"({"objects": [
        {"name": "Prompt", "components": [{"type": "ControllerSchemeType", "uiTypes": ["Prompt/Off", "Prompt/XBX", "Prompt/PS"]}],
         "children": [{"name": "Off"}, {"name": "XBX"}, {"name": "PS"}]},
        {"name": "Simple", "components": [{"type": "ControllerSimpleSheme", "uiTypes": ["Simple/Off", "Simple/XBX", "Simple/PS"]}],
         "children": [{"name": "Off"}, {"name": "XBX"}, {"name": "PS"}]},
        {"name": "Scheme", "components": [{"type": "RectTransform"},
         {"type": "Slider", "maxValue": 2, "wholeNumbers": true, "onValueChanged": ["Scheme:SaveSchemeController.SaveTheme"]},
         {"type": "SaveSchemeController", "txt": "Scheme"}, {"type": "Text"}]}]})");
    Frames(1);
    // The label shows the empty store's scheme, index 1, before the slider is touched.
    EXPECT_EQ(Get<Text>("Scheme")->text, "XBX");
    Get<Slider>("Scheme")->SetValue(2);
    EXPECT_EQ(Get<Text>("Scheme")->text, "PS");
    EXPECT_EQ(Shown(), "PS");
    // The simple component keeps its old variant after the store has changed; only switching its
    // object off and on makes it read the new scheme. Shown looks under Prompt alone, so these
    // variants are checked one by one.
    EXPECT_TRUE(Object("Simple/XBX")->ActiveSelf());
    EXPECT_FALSE(Object("Simple/PS")->ActiveSelf());
    Object("Simple")->SetActive(false);
    Object("Simple")->SetActive(true);
    EXPECT_TRUE(Object("Simple/PS")->ActiveSelf());
    EXPECT_FALSE(Object("Simple/XBX")->ActiveSelf());
}

}  // namespace
}  // namespace nw::test
