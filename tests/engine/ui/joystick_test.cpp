// The on-screen joystick follows the finger that holds it, within its radius, and lets go with
// that finger's lift, or when it is hidden.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// A stick 200 across (radius 100) whose centre is at (240, 160), with a knob.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Stick", "components": [{"type": "RectTransform", "anchoredPosition": [-400, -200], "sizeDelta": [200, 200]},
     {"type": "Image", "sprite": "ring"}, {"type": "Joystick", "handle": "Canvas/Stick/Knob"}], "children": [
    {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "sprite": "circle"}]}]}]}]})";

constexpr Vec2 kCentre{240, 160};

class Stick : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(kScene);
        Frames(1);
    }
    Joystick& Joy() { return *Get<Joystick>("Canvas/Stick"); }
    Vec2 Knob() { return Get<RectTransform>("Canvas/Stick/Knob")->anchoredPosition; }
};

TEST_F(Stick, FollowsTheFingerWithinItsRadiusAndReturnsWhenLetGo) {
    Finger(0, TouchPhase::Began, kCentre + Vec2{50, 0});
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0.5f, 0}));
    EXPECT_EQ(Knob(), (Vec2{50, 0}));
    Finger(0, TouchPhase::Moved, kCentre + Vec2{-30, 40});  // a small move counts at once
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{-0.3f, 0.4f}));
    Finger(0, TouchPhase::Moved, kCentre + Vec2{0, 300});  // beyond the rim: full tilt
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, 1}));
    EXPECT_EQ(Knob(), (Vec2{0, 100}));
    Finger(0, TouchPhase::Ended, kCentre + Vec2{0, 300});
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, 0}));
    EXPECT_EQ(Knob(), (Vec2{0, 0}));
}

TEST_F(Stick, OnlyTheFingerHoldingItLetsItGo) {
    Finger(0, TouchPhase::Began, kCentre + Vec2{0, -50});
    Finger(1, TouchPhase::Began, {900, 500});  // elsewhere: the look field's finger
    Frames(1);
    Finger(1, TouchPhase::Ended, {900, 500});
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, -0.5f}));
    // A second finger on the stick takes it over; the first one's lift no longer counts.
    Finger(2, TouchPhase::Began, kCentre + Vec2{80, 0});
    Frames(1);
    Finger(0, TouchPhase::Ended, kCentre + Vec2{0, -50});
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0.8f, 0}));
    Finger(2, TouchPhase::Ended, kCentre);
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, 0}));
}

TEST_F(Stick, HiddenWhileHeldItLetsGo) {
    Finger(0, TouchPhase::Began, kCentre + Vec2{70, 0});
    Frames(1);
    Object("Canvas/Stick")->SetActive(false);
    EXPECT_EQ(Joy().input, (Vec2{0, 0}));
    EXPECT_EQ(Knob(), (Vec2{0, 0}));
}

TEST_F(Stick, AMouseDragsItToo) {
    Mouse(kCentre + Vec2{0, 20}, true);
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, 0.2f}));
    Mouse(kCentre, false);
    Frames(1);
    EXPECT_EQ(Joy().input, (Vec2{0, 0}));
}

}  // namespace
}  // namespace nw::test
