// The interface's script commands on a small menu: selecting and submitting, clicking and tapping
// a widget's centre, navigating and moving a slider, and reading a label.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/automation/script_runner.h"
#include "tests/engine/ui/ui_fixture.h"

namespace nw::test {
namespace {

// The tests depend on this layout. Play at y 100 lies above Volume at 0, so `navigate down` leads
// from one to the other. "Item 3" ends in a word that could pass for a finger number. Hidden is
// inactive, so it exists without being shown. UiProbe on Probe receives the events of the button
// and the slider.
constexpr const char* kMenu = R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [600, 80]},
       {"type": "Text", "text": "nightwood", "fontSize": 64}]},
    {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 60]},
       {"type": "Image"}, {"type": "Button", "onClick": ["Probe:UiProbe.Click"]}]},
    {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [300, 30]},
       {"type": "Slider", "value": 0.5, "onValueChanged": ["Probe:UiProbe.Value"]}]},
    {"name": "Item 3", "components": [{"type": "RectTransform", "anchoredPosition": [0, -150]},
       {"type": "PointerProbe"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})";

class InterfaceScripts : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(kMenu);
    }
    // Each call builds a new runner on the same engine and empties both streams, so the text
    // checked afterwards comes from that run alone. The callback lets commands advance the game by
    // a frame.
    int Run(std::string_view text) {
        out.str("");
        err.str("");
        ScriptRunner runner(*engine, out, err, [this] { engine->RunFrame(); });
        return runner.RunText(text, "case.nws");
    }
    std::ostringstream out, err;
};

TEST_F(InterfaceScripts, SubmitClickAndTapPressTheButton) {
    // Each press adds one click, from 1 to 4. The 2 after Canvas/Play is a finger, not a number of
    // taps. The last submit has no `select` of its own and relies on the button being selected
    // after the tap.
    ASSERT_EQ(Run("select Canvas/Play\nsubmit\nexpect Probe:UiProbe.clicks == 1\n"
                  "click Canvas/Play\nexpect Probe:UiProbe.clicks == 2\n"
                  "tap Canvas/Play 2\nexpect Probe:UiProbe.clicks == 3\nsubmit\nexpect Probe:UiProbe.clicks == 4"),
              0)
        << err.str();
}

TEST_F(InterfaceScripts, ALastNumberIsPartOfThePathWhenThePathNamesAnObject) {
    // The whole rest of the line names an object, so 3 is not split off as a finger, and the
    // default finger 0 taps, seen below as id 0.
    ASSERT_EQ(Run("tap Canvas/Item 3"), 0) << err.str();
    const auto& events = Get<PointerProbe>("Canvas/Item 3")->Presses();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, "down");
    EXPECT_EQ(events.front().id, 0);
}

TEST_F(InterfaceScripts, NavigateMovesTheSelectionAndASelectedSliderBySteps) {
    // The slider starts at 0.5 and two steps of 0.1 bring it to 0.7, compared with ~= because
    // float sums are inexact. Sliding to 3 is held to 1.
    ASSERT_EQ(Run("select Canvas/Play\nnavigate down\nnavigate right 2\nexpect Canvas/Volume:Slider.value ~= 0.7\n"
                  "slide Canvas/Volume 3\nexpect Canvas/Volume:Slider.value == 1"),
              0)
        << err.str();
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Volume"));
    const auto& values = Get<UiProbe>("Probe")->values;
    // One value per change: 0.6, 0.7 and 1. Moving the selection onto the slider reports none.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 0.7, 1e-5);
    EXPECT_EQ(values[2], 1);
}

// As `frames` does: a count no run could reach ends with the game.
TEST_F(InterfaceScripts, NavigateStopsOnceTheGameHasQuit) {
    int frames = 0;
    out.str("");
    err.str("");
    ScriptRunner runner(*engine, out, err, [&] {
        // Quit is called before the tenth frame runs; a final count of exactly 10 shows that
        // navigate asks for no further frame.
        if (++frames == 10) engine->Quit();
        engine->RunFrame();
    });
    EXPECT_EQ(runner.RunText("navigate down 9223372036854775807\n", "case.nws"), 0) << err.str();
    EXPECT_EQ(frames, 10);
}

TEST_F(InterfaceScripts, LabelPrintsTheTextAndItsLineCount) {
    ASSERT_EQ(Run("frames 1\nlabel Canvas/Title\nexpect Canvas/Title:Text.lineCount == 1"), 0) << err.str();
    EXPECT_EQ(out.str(), "Canvas/Title = \"nightwood\" (1 line)\n");
}

TEST_F(InterfaceScripts, WidgetsThatAreNotThereOrNotShownAreScriptErrors) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"click Canvas/Hidden", "\"Canvas/Hidden\" is not on a canvas that is shown"},
        {"tap Canvas/Nowhere", "no object at path \"Canvas/Nowhere\""},
        {"slide Canvas/Play 1", "\"Canvas/Play\" has no Slider"},
        {"label Canvas/Play", "\"Canvas/Play\" has no Text"},
        {"select Nobody", "no object at path \"Nobody\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), 2) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << ": " << err.str();
    }
}

}  // namespace
}  // namespace nw::test
