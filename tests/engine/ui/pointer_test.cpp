// Pointer events: down, up, click and drag reach the widget under the pointer (or its nearest
// ancestor that takes them) with the ids of the mouse's buttons and of each finger; the topmost
// widget takes the hit; the drag threshold; hover; a widget scrolled out of its view is not hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// At 1280 x 720 and scale 1: the field covers the left half, a cover image sits on it around
// (200, 520), and the pad on the right holds an image that takes no events itself.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Field", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
      "sizeDelta": [0, 0]}, {"type": "PointerProbe"}]},
  {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [-440, 160]}, {"type": "Image"}]},
  {"name": "Pad", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
      {"type": "PointerProbe"}], "children": [
    {"name": "Inner", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]}]}]})";

class Pointers : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(kScene);
        Frames(1);
    }
    PointerProbe& Field() { return *Get<PointerProbe>("Canvas/Field"); }
    PointerProbe& Pad() { return *Get<PointerProbe>("Canvas/Pad"); }
    void MouseButton(int button, Vec2 at, bool held) {
        In().SetMouse(at);
        In().SetMouseButton(button, held);
        Frames(1);
    }
};

using R = PointerRecord;

TEST_F(Pointers, TheMouseButtonsHaveNegativeIds) {
    MouseButton(0, {100, 100}, true);
    MouseButton(0, {100, 100}, false);
    MouseButton(1, {300, 200}, true);
    MouseButton(1, {300, 200}, false);
    MouseButton(2, {300, 200}, true);
    MouseButton(2, {300, 200}, false);
    EXPECT_EQ(Field().Presses(), (std::vector<R>{{"down", -1, {100, 100}}, {"up", -1, {100, 100}}, {"click", -1, {100, 100}},
                                                 {"down", -2, {300, 200}}, {"up", -2, {300, 200}}, {"click", -2, {300, 200}},
                                                 {"down", -3, {300, 200}}, {"up", -3, {300, 200}}, {"click", -3, {300, 200}}}));
}

TEST_F(Pointers, EachFingerHasItsOwnIdAndItsOwnPress) {
    Finger(0, TouchPhase::Began, {100, 100});
    Frames(1);
    Finger(1, TouchPhase::Began, {940, 360});  // on the pad, through its image
    Frames(1);
    Finger(1, TouchPhase::Ended, {940, 360});
    Frames(1);
    Finger(0, TouchPhase::Ended, {700, 100});  // let go off the field, dragged there: no click
    Frames(1);
    EXPECT_EQ(Field().Presses(), (std::vector<R>{{"down", 0, {100, 100}}, {"begin", 0, {700, 100}}, {"drag", 0, {700, 100}},
                                                 {"up", 0, {700, 100}}, {"end", 0, {700, 100}}}));
    EXPECT_EQ(Pad().Presses(), (std::vector<R>{{"down", 1, {940, 360}}, {"up", 1, {940, 360}}, {"click", 1, {940, 360}}}));
}

TEST_F(Pointers, ATapThatBeganAndEndedBetweenTwoFramesIsAClick) {
    Finger(3, TouchPhase::Began, {50, 50});
    Finger(3, TouchPhase::Ended, {50, 50});
    Frames(1);
    EXPECT_EQ(Field().Presses(), (std::vector<R>{{"down", 3, {50, 50}}, {"up", 3, {50, 50}}, {"click", 3, {50, 50}}}));
}

TEST_F(Pointers, TheTopmostWidgetTakesTheHitAndWhatLiesBelowHearsNothing) {
    Finger(0, TouchPhase::Began, {200, 520});  // the cover image takes no events, nor does the canvas
    Frames(1);
    Finger(0, TouchPhase::Ended, {200, 520});
    Frames(1);
    EXPECT_TRUE(Field().Presses().empty());
    // Outside every widget nothing is hit either.
    Finger(0, TouchPhase::Began, {1200, 700});
    Frames(1);
    EXPECT_TRUE(Field().Presses().empty());
    EXPECT_TRUE(Pad().Presses().empty());
}

TEST_F(Pointers, ADragStartsPastTheThresholdAndEndsAfterTheRelease) {
    Finger(0, TouchPhase::Began, {100, 100});
    Frames(1);
    Finger(0, TouchPhase::Moved, {105, 100});
    Frames(1);
    EXPECT_EQ(Field().Presses().size(), 1u);  // still only the press
    Finger(0, TouchPhase::Moved, {120, 100});
    Frames(1);
    Finger(0, TouchPhase::Moved, {120, 100});  // standing still drags nothing
    Frames(1);
    Finger(0, TouchPhase::Ended, {130, 110});
    Frames(1);
    EXPECT_EQ(Field().Presses(), (std::vector<R>{{"down", 0, {100, 100}},
                                                 {"begin", 0, {120, 100}},
                                                 {"drag", 0, {120, 100}},
                                                 {"drag", 0, {130, 110}},
                                                 {"up", 0, {130, 110}},
                                                 {"click", 0, {130, 110}},
                                                 {"end", 0, {130, 110}}}));
}

TEST_F(Pointers, AWidgetThatAsksDragsFromTheFirstMovement) {
    Field().dragAtOnce = true;
    Mouse({100, 100}, true);
    Frames(1);
    Mouse({102, 100}, true);
    Frames(1);
    EXPECT_EQ(Field().Presses(), (std::vector<R>{{"down", -1, {100, 100}}, {"begin", -1, {102, 100}}, {"drag", -1, {102, 100}}}));
}

TEST_F(Pointers, TheMouseEntersAndLeavesWhatItHovers) {
    In().SetMouse({940, 360});
    Frames(1);
    In().SetMouse({950, 370});
    Frames(1);
    In().SetMouse({100, 100});
    Frames(1);
    EXPECT_EQ(Pad().events, (std::vector<R>{{"enter", -1, {940, 360}}, {"exit", -1, {100, 100}}}));
    EXPECT_EQ(Field().events.back(), (R{"enter", -1, {100, 100}}));
}

TEST_F(Pointers, AHiddenWidgetHearsNoReleaseAndTheNextPressStartsAfresh) {
    Finger(0, TouchPhase::Began, {940, 360});
    Frames(1);
    Object("Canvas/Pad")->SetActive(false);
    Finger(0, TouchPhase::Ended, {940, 360});
    Frames(1);
    EXPECT_EQ(Pad().Presses(), (std::vector<R>{{"down", 0, {940, 360}}}));
    Object("Canvas/Pad")->SetActive(true);
    Frames(1);
    Finger(0, TouchPhase::Began, {940, 360});
    Frames(1);
    EXPECT_EQ(Pad().Presses().back(), (R{"down", 0, {940, 360}}));
}

// A view 200 high on a list 1000 high whose first row (a probe, 100 high) is at the top, and a
// button below it.
constexpr const char* kList = R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
     {"type": "ScrollRect", "content": "Canvas/View/Content", "inertia": false}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 1000]}], "children": [
      {"name": "Row", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "sizeDelta": [0, 100]}, {"type": "PointerProbe"}]},
      {"name": "Button", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "anchoredPosition": [0, -100], "sizeDelta": [0, 100]}, {"type": "Image"},
         {"type": "Button", "onClick": ["Probe:UiProbe.Click"]}]}]}]}]}]})";

TEST_F(UiTest, AWidgetScrolledOutOfItsViewIsNotHit) {
    LoadScene(kList);
    Get<ScrollRect>("Canvas/View")->normalizedPosition = {0, 0.5f};  // the row is 400 above the view's top
    Frames(1);
    // The row lies above the view's top (460), where it is not shown.
    EXPECT_EQ(ScreenRect("Canvas/View/Content/Row"), (Rect{490, 760, 300, 100}));
    Finger(0, TouchPhase::Began, {640, 800});
    Frames(1);
    EXPECT_TRUE(Get<PointerProbe>("Canvas/View/Content/Row")->Presses().empty());
}

TEST_F(UiTest, DraggingFromAButtonInAListScrollsTheListAndTheButtonDoesNotClick) {
    LoadScene(kList);
    Frames(1);
    const Rect button = ScreenRect("Canvas/View/Content/Button");
    const Vec2 at = button.Center();
    Finger(0, TouchPhase::Began, at);
    Frames(1);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/View/Content/Button"));
    Finger(0, TouchPhase::Moved, at + Vec2{0, 80});
    Frames(1);
    Finger(0, TouchPhase::Ended, at + Vec2{0, 80});
    Frames(1);
    EXPECT_EQ(Get<UiProbe>("Probe")->clicks, 0);
    EXPECT_NEAR(Get<ScrollRect>("Canvas/View")->VerticalNormalizedPosition(), 1 - 80.0 / 800, 1e-5);
    // A plain tap on it clicks.
    const Vec2 now = ScreenRect("Canvas/View/Content/Button").Center();
    Finger(1, TouchPhase::Began, now);
    Frames(1);
    Finger(1, TouchPhase::Ended, now);
    Frames(1);
    EXPECT_EQ(Get<UiProbe>("Probe")->clicks, 1);
}

}  // namespace
}  // namespace nw::test
