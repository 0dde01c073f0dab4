// The selection highlight: the selected button (or slider row) eases to its selected scale and
// colours and the others back to their standard ones, by the frame's step or by the physics step
// as the time-mode manager says; the first button selects itself; the menu sound overlaps.
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"
#include "menu/button_selector.h"
#include "menu/get_all_buttons_and_sliders.h"
#include "menu/slider_selector.h"
#include "menu/sound_ui.h"
#include "menu/update_buttons.h"
#include "platform/time.h"

namespace nw::test {
namespace {

// A button wired the way the menus wire theirs: its select and deselect events tell its selector.
std::string ButtonJson(const std::string& path, const std::string& name, bool first) {
    // The path has to end in a slash because the name is joined straight on: "Canvas/" and "A"
    // make "Canvas/A", the prefix of the event targets and component references below. A button
    // placed elsewhere in the scene needs its new path here, or those references no longer name
    // it.
    const std::string p = path + name;
    return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 60]}, {"type": "Image", "color": [0, 0, 0, 0]},
      {"type": "Button", "onSelect": [")" + p + R"(:ButtonSelector.Selected"], "onDeselect": [")" + p + R"(:ButtonSelector.Deselect"]},
      {"type": "ButtonSelector", "btn": ")" + p + R"(:Button", "mainImage": ")" + p + R"(:Image", "txt": ")" + p +
           R"(/Label:Text", "isFirstButton": )" + (first ? "true" : "false") + R"(}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" + name + R"("}]}]})";
}

// Panel starts inactive so that a test decides when its UpdateButtons acts, and C inside it is out
// of play until then. The slider's events name the selector on Row, its parent, so selecting the
// slider lights the whole row. Only A is marked as the first button.
std::string Scene() {
    return R"({"objects": [
      {"name": "Manager", "components": [{"type": "GetAllButtonsAndSliders", "timeMode": "FixedDeltaTime"},
         {"type": "AudioSource"}, {"type": "SoundUi", "source": "Manager:AudioSource", "mainClip": "ui click"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           ButtonJson("Canvas/", "A", true) + ", " + ButtonJson("Canvas/", "B", false) + R"(,
        {"name": "Row", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 60]},
           {"type": "Image", "color": [0, 0, 0, 0]},
           {"type": "SliderSelector", "myBaseTransform": "Canvas/Row:RectTransform", "slid": "Canvas/Row/Slider:Slider",
            "mainImage": "Canvas/Row:Image", "txts": ["Canvas/Row/Name:Text", "Canvas/Row/Value:Text"]}], "children": [
          {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]},
             {"type": "Slider", "onSelect": ["Canvas/Row:SliderSelector.Selected"], "onDeselect": ["Canvas/Row:SliderSelector.Deselect"]}]},
          {"name": "Name", "components": [{"type": "Text", "text": "Volume"}]},
          {"name": "Value", "components": [{"type": "Text", "text": "5"}]}]},
        {"name": "Panel", "active": false, "components": [{"type": "UpdateButtons"}], "children": [)" +
           ButtonJson("Canvas/Panel/", "C", false) + "]}]}]}";
}

// At rest a picture is clear and its label white; once selected, the picture is white and the
// label black.
constexpr Color kClear{0, 0, 0, 0}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Channels are compared one by one, so a failure tells which one is off.
void ExpectNear(Color a, Color b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}
// The type of the first argument settles the overload, which lets callers write the expected value
// as bare braces.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// SetUp loads the scene without asking for a frame, so each test decides when A gets the frame in
// which it selects itself. The helpers look their object up again on each call and so read its
// present state.
class Highlight : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(Scene());
    }
    // The path must lead to an object with a ButtonSelector, as the pointer is dereferenced
    // unchecked.
    ButtonSelector& Selector(std::string_view path) { return *Get<ButtonSelector>(path); }
    Vec3 Scale(std::string_view path) { return Object(path)->GetTransform().LocalScale(); }
    Color ImageColor(std::string_view path) { return Get<Image>(path)->color; }
    Color LabelColor(std::string_view path) { return Get<Text>(path)->color; }
};

TEST_F(Highlight, TheFirstButtonSelectsItselfAndEveryHighlightSettlesOnItsTargets) {
    Frames(1);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/A"));
    EXPECT_TRUE(Selector("Canvas/A").selected);
    EXPECT_FALSE(Selector("Canvas/B").selected);
    // A frame closes a sixth of the gap (speed 10 at 60 frames a second), so 180 frames leave
    // (5/6)^180 of it, far below the 1e-4 tolerance.
    Seconds(3);
    ExpectNear(Scale("Canvas/A"), {1.1f, 1.1f, 0});
    ExpectNear(ImageColor("Canvas/A"), kWhite);
    ExpectNear(LabelColor("Canvas/A/Label"), kBlack);
    ExpectNear(Scale("Canvas/B"), {1, 1, 0});  // the depth too, from the 1 it started with
    ExpectNear(ImageColor("Canvas/B"), kClear);
    ExpectNear(LabelColor("Canvas/B/Label"), kWhite);
    // Selecting the slider moves the highlight to its row and both labels of the row.
    Get<Slider>("Canvas/Row/Slider")->Select();
    Seconds(3);
    // Nobody deselects A by hand: selecting the slider takes the selection away, and A's own
    // deselect event clears the flag.
    EXPECT_FALSE(Selector("Canvas/A").selected);
    ExpectNear(Scale("Canvas/A"), {1, 1, 0});
    ExpectNear(Scale("Canvas/Row"), {1.1f, 1.1f, 0});
    ExpectNear(ImageColor("Canvas/Row"), kWhite);
    ExpectNear(LabelColor("Canvas/Row/Name"), kBlack);
    ExpectNear(LabelColor("Canvas/Row/Value"), kBlack);
}

TEST_F(Highlight, OneStepClosesItsShareOfTheGapByTheChosenClock) {
    struct Case {
        const char* name;
        // True takes the frame's step, which shrinks with the time scale; false takes the physics
        // step, which the cases below expect unchanged when paused or slowed.
        bool useDeltaTime;
        float timeScale;
        float speed;  // speedUpColor and speedGrow
        float share;  // of the gap closed in one frame
    };
    const float fixed = Time::FixedDeltaTime();
    // The share is speed times step. At speed 10 a frame gives 10/60, about 0.167; at speed 90 it
    // would be 1.5, which is held at 1 so that the highlight lands on its target instead of
    // passing it.
    const Case cases[] = {
        {"frame step", true, 1, 10, 10.0f / 60},
        {"frame step, paused", true, 0, 10, 0},
        {"physics step, paused", false, 0, 10, 10 * fixed},
        {"physics step, slowed", false, 0.25f, 10, 10 * fixed},
        {"a step of 1 or more jumps", true, 1, 90, 1},
    };
    // A must already be selected before the loop, so that each case eases towards the selected
    // look.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonSelector& a = Selector("Canvas/A");
        a.useDeltaTime = c.useDeltaTime;
        a.speedUpColor = a.speedGrow = c.speed;
        // A stays selected, but its look is put back to the standard one, so each case starts with
        // the full gap and owes nothing to the case before.
        Get<Image>("Canvas/A")->color = kClear;
        Get<Text>("Canvas/A/Label")->color = kWhite;
        Object("Canvas/A")->GetTransform().SetLocalScale({1, 1, 1});
        Time::SetTimeScale(c.timeScale);
        Frames(1);
        // Restored before the checks, so the next case begins at normal speed.
        Time::SetTimeScale(1);
        const float k = c.share;
        // With k = 1/6 the picture goes from clear to 0.167 in all four channels, and the label
        // from white to 0.833 with its alpha kept, since white and black are both opaque.
        ExpectNear(ImageColor("Canvas/A"), {k, k, k, k});
        ExpectNear(LabelColor("Canvas/A/Label"), {1 - k, 1 - k, 1 - k, 1});
        // The depth is written as 0 whatever the step, even one that moves nothing.
        ExpectNear(Scale("Canvas/A"), {1 + 0.1f * k, 1 + 0.1f * k, 0});
    }
}

TEST_F(Highlight, DeselectingWhileGrowingTurnsBackFromWhereItIs) {
    // Six steps of a sixth leave about 0.335 of the gap, a scale near 1.067. The wide limits below
    // only make sure that A is caught midway.
    Frames(6);
    const float grown = Scale("Canvas/A").x;
    const float shade = ImageColor("Canvas/A").r;
    ASSERT_GT(grown, 1.03f);
    ASSERT_LT(grown, 1.09f);
    // Selecting B is what deselects A, through the event system.
    Get<Button>("Canvas/B")->Select();
    Frames(1);
    const float k = 10.0f / 60;
    // The step is taken from the measured scale, not from the full size: 1.067 goes to about
    // 1.055. A highlight that restarted from 1.1 would miss this.
    EXPECT_NEAR(Scale("Canvas/A").x, grown + (1 - grown) * k, 1e-5);
    EXPECT_NEAR(ImageColor("Canvas/A").r, shade - shade * k, 1e-5);
}

TEST_F(Highlight, ASliderRowWithoutLabelsAnimatesOnlyItsPictureAndScale) {
    Frames(1);
    Get<SliderSelector>("Canvas/Row")->txts.clear();
    // Grey is neither the standard nor the selected label colour, so easing towards either would
    // show in the exact comparison below.
    Get<Text>("Canvas/Row/Name")->color = {0.5f, 0.5f, 0.5f, 1};
    Get<Slider>("Canvas/Row/Slider")->Select();
    Seconds(2);
    ExpectNear(Scale("Canvas/Row"), {1.1f, 1.1f, 0});
    ExpectNear(ImageColor("Canvas/Row"), kWhite);
    EXPECT_EQ(LabelColor("Canvas/Row/Name"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(engine->GetLog().Contains("SliderSelector"));
}

TEST_F(Highlight, ShowingAPanelSetsTheTimeModeOfEverySelectorThenActive) {
    Frames(1);
    Object("Canvas/B")->SetActive(false);  // made inactive before the update: left as it was
    // No frame runs between this line and the checks, so the selectors must be updated during the
    // activation itself.
    Object("Canvas/Panel")->SetActive(true);
    EXPECT_FALSE(Selector("Canvas/A").useDeltaTime);
    EXPECT_FALSE(Get<SliderSelector>("Canvas/Row")->useDeltaTime);
    EXPECT_FALSE(Selector("Canvas/Panel/C").useDeltaTime);  // came with the panel
    EXPECT_TRUE(Selector("Canvas/B").useDeltaTime);
    auto& manager = *Get<GetAllButtonsAndSliders>("Manager");
    // The two are A and C; B was inactive and is not collected.
    EXPECT_EQ(manager.myButtons.size(), 2u);
    EXPECT_EQ(manager.mySldiers.size(), 1u);
    // The scene leaves this field unset, so the panel has found the manager by itself.
    EXPECT_EQ(Get<UpdateButtons>("Canvas/Panel")->buttonsManager.Get(), &manager);
    // Back to the frame step when the panel is shown again with the other mode.
    manager.timeMode = GetAllButtonsAndSliders::TimeModes::DeltaTime;
    // The panel has to be hidden first, because the update comes with its activation and it is
    // already active here.
    Object("Canvas/Panel")->SetActive(false);
    Object("Canvas/Panel")->SetActive(true);
    EXPECT_TRUE(Selector("Canvas/A").useDeltaTime);
    EXPECT_TRUE(Selector("Canvas/Panel/C").useDeltaTime);
}

TEST_F(Highlight, APanelWithNoManagerInTheSceneSaysSoOnce) {
    // An inactive manager counts as none, which saves a second scene without it.
    Object("Manager")->SetActive(false);
    // The panel is shown twice, so a message written on each showing would give two lines.
    for (int i = 0; i < 2; ++i) {
        Object("Canvas/Panel")->SetActive(true);
        Object("Canvas/Panel")->SetActive(false);
    }
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the lines that name the field.
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("UpdateButtons, field buttonsManager") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Highlight, TheMenuSoundOverlapsItself) {
    Frames(1);
    SoundUi& sound = *Get<SoundUi>("Manager");
    sound.SoundIt();
    // The second call comes with no frame in between, while the first sound has had no time to
    // end; a count of 2 means that it was added, not swapped in.
    sound.SoundIt();
    const AudioSource& source = *Get<AudioSource>("Manager");
    EXPECT_EQ(source.OneShotCount(), 2);
    ASSERT_NE(source.LastOneShot(), nullptr);
    EXPECT_EQ(source.LastOneShot()->name, "ui click");
}

}  // namespace
}  // namespace nw::test
