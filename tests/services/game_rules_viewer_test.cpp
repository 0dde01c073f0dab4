// The rules screen's text follows the stored language when the screen is enabled, stays with it
// when a button hands the player another clip, and a stored index beyond the texts leaves the
// label alone.
#include "services/game_rules_viewer.h"

#include <SDL_scancode.h>

#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// LoadRules builds a viewer with twelve texts, "rules 0" to "rules 11", so the label itself tells
// which index was used. The rules pointer is set only there; a test that loads a scene of its own
// has to look the viewer up.
class RulesScreen : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->GetAssets().Add<VideoClip>("how to play").file = "videos/how-to-play.webm";
        engine->GetAssets().Add<VideoClip>("controls").file = "videos/controls.webm";
    }
    // player is inserted as raw JSON, so the quotes belong to the argument: "\"Screen\"" refers to
    // the object, while "null" leaves the reference unset.
    void LoadRules(const std::string& player = "\"Screen\"") {
        std::string texts;
        for (int i = 0; i < 12; ++i) texts += std::string(i ? ", " : "") + "\"rules " + std::to_string(i) + "\"";
        LoadScene(R"({"objects": [
            {"name": "Rules", "components": [{"type": "GameRulesViewer", "vp": )" + player +
                  R"(, "txtInfo": "Label", "descriptionTextLanguage": [)" + texts + R"(]}]},
            {"name": "Screen", "components": [{"type": "VideoPlayer", "clip": "how to play"}]},
            {"name": "Label", "components": [{"type": "Text", "text": "as authored"}]}]})");
        rules = Get<GameRulesViewer>("Rules");
    }
    std::string Label() { return Get<Text>("Label")->text; }
    VideoClip* Clip(const char* name) { return engine->GetAssets().Find<VideoClip>(name); }

    GameRulesViewer* rules = nullptr;
};

TEST_F(RulesScreen, TheStoredLanguagesTextShowsBeforeAndAfterEachClip) {
    // Stored before the scene loads, because the viewer reads the language when it is enabled.
    Prefs::SetInt("Assembly_Language", 3);
    LoadRules();
    EXPECT_EQ(rules->langValue, 3);
    EXPECT_EQ(Label(), "rules 3");
    for (const char* clip : {"controls", "how to play", "controls"}) {
        // Overwriting the label shows that WatchVideo writes the text again and does not merely
        // leave the old one there.
        Get<Text>("Label")->text = "changed";
        rules->WatchVideo(Clip(clip));
        EXPECT_EQ(Get<VideoPlayer>("Screen")->clip, Clip(clip));  // the button's choice
        EXPECT_EQ(Label(), "rules 3");
    }
}

TEST_F(RulesScreen, EachEnableReadsTheStoreAgainAndAnIndexBeyondTheTextsLeavesTheLabel) {
    // With twelve texts, 0 and 11 are the ends of the valid range and 12 is the first index beyond
    // it. The negative and the largest int check that neither wraps round nor reaches outside the
    // list.
    struct Case {
        int stored;
        const char* shown;
    } cases[] = {{0, "rules 0"}, {11, "rules 11"}, {12, "as authored"}, {-1, "as authored"}, {2147483647, "as authored"}};
    LoadRules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Reset for each case; otherwise index 12 would find "rules 11" left by the case before,
        // and an untouched label could not be recognised.
        Get<Text>("Label")->text = "as authored";
        Prefs::SetInt("Assembly_Language", c.stored);
        // Switching the object off and on enables the viewer again, which makes it read the new
        // value.
        Object("Rules")->SetActive(false);
        Object("Rules")->SetActive(true);
        // The stored number is kept as it is, even out of range; it is not clamped to the texts.
        EXPECT_EQ(rules->langValue, c.stored);
        EXPECT_EQ(Label(), c.shown);
        rules->WatchVideo(Clip("controls"));
        EXPECT_EQ(Label(), c.shown);
    }
}

TEST_F(RulesScreen, WithoutItsPlayerTheTextStillShowsAndTheGapIsSaidOnce) {
    LoadRules("null");
    rules->WatchVideo(Clip("controls"));
    rules->WatchVideo(Clip("how to play"));
    EXPECT_EQ(Label(), "rules 0");
    int said = 0;
    for (const auto& line : engine->GetLog().Lines()) said += line.find("vp") != std::string::npos;
    // Two calls to WatchVideo without a player, yet one line in the log.
    EXPECT_EQ(said, 1);
}

// With its BindingWords the text names the player's own bindings, read each time it is shown;
// a name the bindings do not have stays as written and is said once.
TEST_F(RulesScreen, TheTextNamesThePlayersBindings) {
    LoadScene(R"({"objects": [
        {"name": "Rules", "components": [{"type": "BindingWords"},
            {"type": "GameRulesViewer", "vp": "Screen", "txtInfo": "Label", "words": "Rules:BindingWords",
             "descriptionTextLanguage": ["{FlashLight} or {FlashLight:pad} lights; {Jump} jumps"]}]},
        {"name": "Screen", "components": [{"type": "VideoPlayer", "clip": "how to play"}]},
        {"name": "Label", "components": [{"type": "Text"}]}]})");
    Prefs::SetInt("Assembly_Scheme_Controller", 2);
    Object("Rules")->SetActive(false);
    Object("Rules")->SetActive(true);
    EXPECT_EQ(Label(), "F or Triangle lights; {Jump} jumps");
    LiveBindings& live = engine->GetInput().Bindings();
    // Listen starts the capture for one action and Offer hands it the G key. The viewer is not
    // enabled again, so the change from F to G must come from WatchVideo building the text afresh.
    // The pad's half stays Triangle.
    ASSERT_TRUE(live.Listen("FlashLight"));
    ASSERT_TRUE(live.Offer({BoundKind::Key, SDL_SCANCODE_G, 1}));
    Get<GameRulesViewer>("Rules")->WatchVideo(Clip("controls"));
    EXPECT_EQ(Label(), "G or Triangle lights; {Jump} jumps");
    // The text has been built more than once by now, and the unknown name was still reported a
    // single time.
    EXPECT_EQ(LogLinesWith("names no binding: \"Jump\""), 1);
}

}  // namespace
}  // namespace nw::test
