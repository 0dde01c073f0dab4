// The touch path: the look field measures its finger's drag (found by finger id, so other
// fingers lifting do not swap it for another), the router copies stick and drag into movement
// and look, and the touch buttons hold named buttons while a finger is on them.
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"
#include "player/fixed_touch_field.h"
#include "player/mobile_controller.h"
#include "player/touch_button.h"

namespace nw::test {
namespace {

// At 1280 x 720 (scale 1): the stick's centre at (200, 200), the look field the right half, the
// take button a 100-wide circle centred at (1100, 100) over the field.
constexpr const char* kScene = R"({"objects": [
  {"name": "Player", "components": [{"type": "CharacterController"}, {"type": "PlayerController"}], "children": [
    {"name": "Camera", "components": [{"type": "MouseLook", "Player": "Player"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "MobileController", "Joy": "Canvas/Stick:Joystick", "Field": "Canvas/Look:FixedTouchField",
      "PC": "Player:PlayerController", "AimScript": "Player/Camera:MouseLook"}], "children": [
    {"name": "Look", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "FixedTouchField"}]},
    {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [200, 200], "sizeDelta": [200, 200]}, {"type": "Joystick"}]},
    {"name": "Take", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
       "anchoredPosition": [-180, 100], "sizeDelta": [100, 100]}, {"type": "Image", "color": [1, 1, 1, 0.2]},
       {"type": "TouchButton", "buttonName": "Action", "image": "Canvas/Take:Image", "pressedColor": [1, 1, 1, 0.5],
        "onDown": ["Canvas/Take/Probe:UiProbe.Word down"], "onUp": ["Canvas/Take/Probe:UiProbe.Word up"]}],
     "children": [{"name": "Probe", "components": [{"type": "UiProbe"}]}]}]}]})";

constexpr Vec2 kStick{200, 200};
constexpr Vec2 kTake{1100, 100};

class TouchControls : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(kScene);
        Frames(1);
    }
    FixedTouchField& Field() { return *Get<FixedTouchField>("Canvas/Look"); }
    TouchButton& Take() { return *Get<TouchButton>("Canvas/Take"); }
    std::vector<std::string>& Calls() { return Get<UiProbe>("Canvas/Take/Probe")->words; }
};

TEST_F(TouchControls, TheFieldMeasuresEachFramesDragAndNothingWhileStillOrReleased) {
    struct Step {
        const char* what;
        TouchPhase phase;
        Vec2 at;
        Vec2 dist;  // TouchDist after the frame
    };
    const Step steps[] = {
        {"press", TouchPhase::Began, {900, 300}, {0, 0}},
        {"held still", TouchPhase::Stationary, {900, 300}, {0, 0}},
        {"drag", TouchPhase::Moved, {930, 290}, {30, -10}},
        {"drag on", TouchPhase::Moved, {935, 310}, {5, 20}},
        {"still again", TouchPhase::Stationary, {935, 310}, {0, 0}},
        {"lift while moving", TouchPhase::Ended, {990, 310}, {0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.phase != TouchPhase::Stationary) Finger(0, s.phase, s.at);
        Frames(1);
        EXPECT_EQ(Field().TouchDist, s.dist);
    }
    EXPECT_FALSE(Field().Pressed);
}

TEST_F(TouchControls, TheFieldFollowsItsOwnFingerWhenAnEarlierFingerLifts) {
    // Finger 3 holds the stick, finger 5 the field; the stick's finger lifting moves finger 5 to
    // the first place of the touch list, where a lookup by id would not find it.
    Finger(3, TouchPhase::Began, kStick);
    Frames(1);
    Finger(5, TouchPhase::Began, {900, 300});
    Frames(1);
    Finger(3, TouchPhase::Ended, kStick);
    Finger(5, TouchPhase::Moved, {940, 300});
    Frames(1);
    EXPECT_EQ(Field().TouchDist, (Vec2{40, 0}));
    Finger(5, TouchPhase::Moved, {940, 280});
    Frames(1);
    EXPECT_EQ(Field().TouchDist, (Vec2{0, -20}));
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(TouchControls, AFingerGoneFromTheListWithoutALiftMeasuresNothingRatherThanTheMouse) {
    // Finger 6 pressed the field, but the touch list holds only finger 0 (on the stick): the
    // field neither reads another finger's place nor jumps to the mouse.
    Finger(0, TouchPhase::Began, kStick);
    Frames(1);
    PointerEventData press;
    press.pointerId = 6;
    press.position = {900, 300};
    Field().OnPointerDown(press);
    Mouse({400, 650}, false);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Finger(0, TouchPhase::Moved, kStick + Vec2{0, 20.0f * (frame + 1)});
        Frames(1);
        EXPECT_TRUE(Field().Pressed);
        EXPECT_EQ(Field().TouchDist, (Vec2{0, 0}));
    }
}

TEST_F(TouchControls, AMousePressOnTheFieldReadsTheMouse) {
    Mouse({800, 400}, true);
    Frames(1);
    Mouse({790, 430}, true);
    Frames(1);
    EXPECT_EQ(Field().TouchDist, (Vec2{-10, 30}));
    Mouse({790, 430}, false);
    Frames(2);
    EXPECT_EQ(Field().TouchDist, (Vec2{0, 0}));
}

TEST_F(TouchControls, AFieldHiddenMidDragLetsGo) {
    Finger(0, TouchPhase::Began, {900, 300});
    Frames(1);
    Finger(0, TouchPhase::Moved, {950, 300});
    Frames(1);
    ASSERT_EQ(Field().TouchDist, (Vec2{50, 0}));
    Object("Canvas/Look")->SetActive(false);
    EXPECT_FALSE(Field().Pressed);
    EXPECT_EQ(Field().TouchDist, (Vec2{0, 0}));
    Object("Canvas/Look")->SetActive(true);
    Finger(0, TouchPhase::Moved, {990, 300});
    Frames(1);
    EXPECT_EQ(Field().TouchDist, (Vec2{0, 0}));  // no press came back with it
}

TEST_F(TouchControls, TheRouterCopiesStickAndDragEveryFrameWhateverTheMode) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad connected" : "touch");
        if (pad) In().ConnectGamepad("Pad");
        Finger(0, TouchPhase::Began, kStick + Vec2{0, 50});
        Finger(1, TouchPhase::Began, {900, 300});
        Frames(1);
        Finger(1, TouchPhase::Moved, {912, 309});
        // The router may copy the drag in the frame it is measured or in the next one.
        Frames(1);
        Vec2 aimed = Get<MouseLook>("Player/Camera")->AimDir;
        Frames(1);
        aimed = aimed + Get<MouseLook>("Player/Camera")->AimDir;
        EXPECT_EQ(aimed, (Vec2{12, 9}));
        EXPECT_EQ(Get<PlayerController>("Player")->MoveDir, (Vec2{0, 0.5f}));
        Finger(0, TouchPhase::Ended, kStick);
        Finger(1, TouchPhase::Ended, {912, 309});
        Frames(2);
        EXPECT_EQ(Get<PlayerController>("Player")->MoveDir, (Vec2{0, 0}));
        EXPECT_EQ(Get<MouseLook>("Player/Camera")->AimDir, (Vec2{0, 0}));
    }
}

TEST_F(TouchControls, TheRouterWithoutAFieldStillWalksAndSaysSoOnce) {
    Wire("Canvas:MobileController.Field", "null");
    Get<Joystick>("Canvas/Stick")->input = {0.25f, -1};
    Frames(3);
    EXPECT_EQ(Get<PlayerController>("Player")->MoveDir, (Vec2{0.25f, -1}));
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("MobileController, field Field") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TouchControls, ATouchButtonHoldsItsNamedButtonWhileAFingerIsOnIt) {
    Finger(2, TouchPhase::Began, kTake);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down"}));
    EXPECT_EQ(Get<Image>("Canvas/Take")->color, (Color{1, 1, 1, 0.5f}));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Action"));
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Action"));
    // Another finger on it changes nothing; only the holding finger's lift lets go.
    Finger(4, TouchPhase::Began, kTake + Vec2{10, 0});
    Frames(1);
    Finger(4, TouchPhase::Ended, kTake + Vec2{10, 0});
    Frames(2);
    EXPECT_TRUE(Input::GetButton("Action"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down"}));
    Finger(2, TouchPhase::Ended, kTake);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Get<Image>("Canvas/Take")->color, (Color{1, 1, 1, 0.2f}));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Action"));
}

TEST_F(TouchControls, ATouchButtonHiddenWhileHeldLetsItsButtonGo) {
    Finger(0, TouchPhase::Began, kTake);
    Frames(2);
    ASSERT_TRUE(Input::GetButton("Action"));
    Object("Canvas/Take")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Action"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down", "up"}));
    // Hidden again while not held, it lets nothing go: a key holding the button keeps it.
    Object("Canvas/Take")->SetActive(true);
    In().SetButton("Action", true);
    Frames(1);
    Object("Canvas/Take")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Action"));
}

}  // namespace
}  // namespace nw::test
