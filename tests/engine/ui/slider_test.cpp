// Sliders: left and right move a selected slider by its step (whole and fractional), setting the
// value in code holds it to the range and says so only on a change, the pointer sets it where it
// presses, and the fill and the handle follow the value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// A slider 400 wide across the middle, a button above it, and its change wired to the probe.
std::string Scene(const std::string& sliderFields) {
    return R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Above", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Button"}]},
        {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
           {"type": "Slider", "fillRect": "Canvas/Slider/Fill", "handleRect": "Canvas/Slider/Handle",
            "onValueChanged": ["Probe:UiProbe.Value"], )" + sliderFields + R"(}], "children": [
          {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]}, {"type": "Image"}]},
          {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
              "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]}]})";
}

struct StepCase {
    const char* name;
    const char* fields;
    float direction;  // the horizontal axis held for a frame
    float value;      // after it
    bool notified;
};

class StepCases : public UiTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCases, MoveTheSelectedSliderByItsStep) {
    LoadScene(Scene(GetParam().fields));
    Frames(1);
    Get<Slider>("Canvas/Slider")->Select();
    In().SetAxis("Horizontal", GetParam().direction);
    Frames(1);
    In().SetAxis("Horizontal", 0);
    Frames(1);
    const Slider& s = *Get<Slider>("Canvas/Slider");
    EXPECT_NEAR(s.Value(), GetParam().value, 1e-5);
    const auto& values = Get<UiProbe>("Probe")->values;
    if (GetParam().notified) {
        ASSERT_EQ(values.size(), 1u);
        EXPECT_NEAR(values[0], GetParam().value, 1e-5);
    } else {
        EXPECT_TRUE(values.empty());
    }
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Slider"));  // it stays selected
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepCases,
    ::testing::Values(
        StepCase{"whole_right", R"("wholeNumbers": true, "minValue": 0, "maxValue": 3, "value": 1)", 1, 2, true},
        StepCase{"whole_left", R"("wholeNumbers": true, "minValue": 0, "maxValue": 4, "value": 2)", -1, 1, true},
        StepCase{"whole_at_its_end", R"("wholeNumbers": true, "minValue": 0, "maxValue": 3, "value": 3)", 1, 3, false},
        StepCase{"tenth_of_the_range", R"("minValue": 0, "maxValue": 1, "value": 0.5)", 1, 0.6f, true},
        StepCase{"tenth_of_an_offset_range", R"("minValue": 0.2, "maxValue": 2, "value": 1)", -1, 0.82f, true},
        StepCase{"its_own_step", R"("minValue": 0, "maxValue": 1, "value": 0.5, "navigationStep": 0.25)", 1, 0.75f, true},
        StepCase{"held_to_the_range", R"("minValue": 0, "maxValue": 1, "value": 0.95)", 1, 1, true}),
    CaseName());

using Sliders = UiTest;

TEST_F(Sliders, UpAndDownLeaveTheSliderAndANonInteractableOneIsPassedOverSideways) {
    LoadScene(Scene(R"("value": 0.5)"));
    Frames(1);
    Get<Slider>("Canvas/Slider")->Select();
    In().SetAxis("Vertical", 1);
    Frames(1);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Above"));
    In().SetAxis("Vertical", 0);
    Frames(1);
    auto* s = Get<Slider>("Canvas/Slider");
    s->interactable = false;
    s->Select();
    In().SetAxis("Horizontal", 1);
    Frames(1);
    EXPECT_EQ(s->Value(), 0.5f);
}

TEST_F(Sliders, SettingTheValueHoldsItToTheRangeAndNotifiesOnlyAChange) {
    LoadScene(Scene(R"("wholeNumbers": true, "minValue": 0, "maxValue": 3, "value": 9)"));
    auto* s = Get<Slider>("Canvas/Slider");
    EXPECT_EQ(s->Value(), 3);  // as the scene set it, read within the range
    s->SetValue(3);            // what it already shows: no change
    s->SetValue(1.6f);
    s->SetValue(-4);
    s->SetValue(std::nanf(""));
    s->SetValueWithoutNotify(2);
    EXPECT_EQ(s->Value(), 2);
    EXPECT_EQ(Get<UiProbe>("Probe")->values, (std::vector<float>{2, 0}));
}

TEST_F(Sliders, ThePointerSetsItWhereItPressesAndDrags) {
    LoadScene(Scene(R"("minValue": 0, "maxValue": 10)"));
    Frames(1);
    const Rect r = ScreenRect("Canvas/Slider");  // 440 .. 840
    Finger(0, TouchPhase::Began, {r.x + 100, r.Center().y});
    Frames(1);
    auto* s = Get<Slider>("Canvas/Slider");
    EXPECT_NEAR(s->Value(), 2.5, 1e-5);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Slider"));
    Finger(0, TouchPhase::Moved, {r.x + 103, r.Center().y + 50});  // at once, and off its rectangle too
    Frames(1);
    EXPECT_NEAR(s->Value(), 2.575, 1e-4);
    Finger(0, TouchPhase::Moved, {r.XMax() + 300, r.Center().y});
    Frames(1);
    EXPECT_EQ(s->Value(), 10);
    // The fill reaches the value and the handle stands at it.
    s->SetValue(7.5f);
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/Slider/Fill"), (Rect{440, 340, 300, 40}));
    EXPECT_EQ(ScreenRect("Canvas/Slider/Handle"), (Rect{730, 340, 20, 40}));
}

}  // namespace
}  // namespace nw::test
