// A right-to-left interface mirrors the scene as it lays it out: rectangles across their parents
// (anchors, pivot, anchored x), a layout group's children to its right side, a slider's fill from
// the right with the pointer and left and right following it, the joystick's handle with the
// finger, a horizontal list's start at the right, and navigation by what the player sees; a slider
// kept left to right runs from the left either way. Left to right, everything stays where the
// scene puts it.
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

constexpr LayoutDirection kBoth[] = {LayoutDirection::LeftToRight, LayoutDirection::RightToLeft};

const char* NameOf(LayoutDirection d) { return d == LayoutDirection::RightToLeft ? "right to left" : "left to right"; }

class Mirrored : public UiTest {
protected:
    void TearDown() override {
        Interface::SetLayoutDirection(LayoutDirection::LeftToRight);
        UiTest::TearDown();
    }
};

struct MirrorCase {
    const char* name;
    const char* rect;  // the RectTransform's fields of a child of "Panel", itself in the canvas
    Rect ltr, rtl;     // its screen rectangle at a 2560 x 1440 window (scale 2), each way
    Vec2 ltrLocal;     // its Transform's local position left to right; mirrored, x turns
};

class MirrorCases : public Mirrored, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorCases, PlaceTheRectangleMirroredInItsParent) {
    const MirrorCase& c = GetParam();
    SetWindow(2560, 1440);
    // The panel fills the left half of the canvas: mirrored it fills the right half, and the
    // child mirrors within it.
    LoadScene(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720]}], "children": [{"name": "Panel", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}], "children": [
        {"name": "W", "components": [{"type": "RectTransform", )") + c.rect + "}]}]}]}]}");
    const RectTransform& rt = *Get<RectTransform>("Canvas/Panel/W");
    const UiLayout::Placement written{rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition};
    for (LayoutDirection d : kBoth) {
        SCOPED_TRACE(NameOf(d));
        Interface::SetLayoutDirection(d);
        Frames(1);
        const bool rtl = d == LayoutDirection::RightToLeft;
        EXPECT_EQ(ScreenRect("Canvas/Panel"), (Rect{rtl ? 1280.0f : 0.0f, 0, 1280, 1440}));
        EXPECT_EQ(ScreenRect("Canvas/Panel/W"), rtl ? c.rtl : c.ltr);
        const Vec3 lp = Object("Canvas/Panel/W")->GetTransform().LocalPosition();
        EXPECT_EQ((Vec2{lp.x, lp.y}), (Vec2{rtl ? -c.ltrLocal.x : c.ltrLocal.x, c.ltrLocal.y}));
        // What the scene wrote stays as written: the mirror is the layout's alone.
        EXPECT_EQ(rt.anchorMin, written.anchorMin);
        EXPECT_EQ(rt.anchorMax, written.anchorMax);
        EXPECT_EQ(rt.pivot, written.pivot);
        EXPECT_EQ(rt.anchoredPosition, written.anchoredPosition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, MirrorCases,
    ::testing::Values(
        MirrorCase{"centred", R"("sizeDelta": [200, 100])", {440, 620, 400, 200}, {1720, 620, 400, 200}, {320, 0}},
        MirrorCase{"left_edge_pivot_left", R"("anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
            "anchoredPosition": [10, 0], "sizeDelta": [200, 100])", {20, 620, 400, 200}, {2140, 620, 400, 200}, {10, 0}},
        MirrorCase{"top_right_corner", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-10, -10], "sizeDelta": [200, 100])", {860, 1220, 400, 200}, {1300, 1220, 400, 200}, {630, 350}},
        MirrorCase{"stretched_over_the_first_quarter", R"("anchorMin": [0, 0], "anchorMax": [0.25, 1], "sizeDelta": [0, 0])",
                   {0, 0, 320, 1440}, {2240, 0, 320, 1440}, {80, 0}},
        MirrorCase{"pivot_off_centre_moved_right", R"("pivot": [0, 0.5], "anchoredPosition": [50, 0], "sizeDelta": [100, 100])",
                   {740, 620, 200, 200}, {1620, 620, 200, 200}, {370, 0}}),
    CaseName());

TEST_F(Mirrored, ARectangleKeptLeftToRightStaysOnItsSideOfTheMirroredParent) {
    // A caption's mark for a sound on the left, at the left edge of a caption box at the left.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
          "anchoredPosition": [100, 0], "sizeDelta": [400, 40]}], "children": [
        {"name": "Mark", "components": [{"type": "RectTransform", "keepLeftToRight": true, "anchorMin": [0, 0], "anchorMax": [0, 1],
            "pivot": [0, 0.5], "anchoredPosition": [8, 0], "sizeDelta": [40, 0]}]}]}]}]})");
    Interface::SetLayoutDirection(LayoutDirection::RightToLeft);
    Frames(1);
    const Rect box = ScreenRect("Canvas/Box");
    EXPECT_EQ(box, (Rect{780, 340, 400, 40}));  // the box mirrors ...
    EXPECT_EQ(ScreenRect("Canvas/Box/Mark"), (Rect{788, 340, 40, 40}));  // ... its mark keeps the left edge
}

TEST_F(Mirrored, ALayoutGroupsChildrenSitAtItsStartSide) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Group", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
         {"type": "VerticalLayoutGroup", "paddingLeft": 20, "paddingRight": 5, "childControlWidth": false}], "children": [
        {"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]}]}]}]})");
    for (LayoutDirection d : kBoth) {
        SCOPED_TRACE(NameOf(d));
        Interface::SetLayoutDirection(d);
        Frames(1);
        const Rect group = ScreenRect("Canvas/Group"), row = ScreenRect("Canvas/Group/Row");
        EXPECT_EQ(group, (Rect{440, 260, 400, 200}));
        if (d == LayoutDirection::RightToLeft) EXPECT_FLOAT_EQ(row.XMax(), group.XMax() - 20);
        else EXPECT_FLOAT_EQ(row.x, group.x + 20);
        EXPECT_FLOAT_EQ(row.YMax(), group.YMax());
    }
}

TEST_F(Mirrored, TheDirectionChangesWhatThePointerHitsAtOnce) {
    LoadScene(R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
            "pivot": [0, 0.5], "sizeDelta": [100, 50]}, {"type": "Image"}, {"type": "Button", "onClick": ["Probe:UiProbe.Click"]}]}]}]})");
    Frames(1);
    Interface::SetLayoutDirection(LayoutDirection::RightToLeft);
    // Where the scene put it, nothing is hit any more; at its mirror the button clicks.
    for (Vec2 at : {Vec2{50, 360}, Vec2{1230, 360}}) {
        Mouse(at, true);
        Frames(1);
        Mouse(at, false);
        Frames(1);
    }
    EXPECT_EQ(Get<UiProbe>("Probe")->clicks, 1);
    EXPECT_EQ(ScreenRect("Canvas/B"), (Rect{1180, 335, 100, 50}));
}

// A slider 400 wide across the middle (x 440..840 at 1280 x 720), 0..1, at 0.25.
std::string SliderScene(bool keepLeftToRight) {
    return std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
       {"type": "Slider", "value": 0.25, "fillRect": "Canvas/Slider/Fill", "handleRect": "Canvas/Slider/Handle",
        "onValueChanged": ["Probe:UiProbe.Value"], "keepLeftToRight": )") + (keepLeftToRight ? "true" : "false") + R"(}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}, {"type": "Image"}]},
      {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
          "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]}]})";
}

TEST_F(Mirrored, ASliderFillsFromItsStartAndThePointerSetsItFromThere) {
    struct Case {
        LayoutDirection direction;
        bool keepLeftToRight;
        Rect fill;          // at 0.25
        float handleX;      // the handle's centre at 0.25
        float pressX;       // a press here ...
        float value;        // ... sets this
    } cases[] = {
        {LayoutDirection::LeftToRight, false, {440, 340, 100, 40}, 540, 740, 0.75f},
        {LayoutDirection::RightToLeft, false, {740, 340, 100, 40}, 740, 740, 0.25f},
        {LayoutDirection::RightToLeft, false, {740, 340, 100, 40}, 740, 540, 0.75f},
        {LayoutDirection::RightToLeft, true, {440, 340, 100, 40}, 540, 740, 0.75f},
        {LayoutDirection::LeftToRight, true, {440, 340, 100, 40}, 540, 540, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.direction)) + (c.keepLeftToRight ? " kept" : "") + " pressed at " +
                     std::to_string(c.pressX));
        LoadScene(SliderScene(c.keepLeftToRight));
        Interface::SetLayoutDirection(c.direction);
        Frames(1);
        EXPECT_EQ(ScreenRect("Canvas/Slider/Fill"), c.fill);
        EXPECT_FLOAT_EQ(ScreenRect("Canvas/Slider/Handle").Center().x, c.handleX);
        Mouse({c.pressX, 360}, true);
        Frames(1);
        Mouse({c.pressX, 360}, false);
        Frames(1);
        EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Slider")->Value(), c.value);
        // A drag to the slider's start end empties it, whichever side that is.
        const bool fromRight = c.direction == LayoutDirection::RightToLeft && !c.keepLeftToRight;
        const float start = fromRight ? 900.0f : 400.0f;
        Mouse({c.pressX, 360}, true);
        Frames(1);
        Mouse({start, 360}, true);
        Frames(1);
        Mouse({start, 360}, false);
        Frames(1);
        EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Slider")->Value(), 0);
    }
}

TEST_F(Mirrored, LeftAndRightMoveASelectedSliderTheWayItIsDrawn) {
    struct Case {
        LayoutDirection direction;
        bool keepLeftToRight;
        float axis;
        float value;
    } cases[] = {
        {LayoutDirection::LeftToRight, false, 1, 0.35f},
        {LayoutDirection::LeftToRight, false, -1, 0.15f},
        {LayoutDirection::RightToLeft, false, 1, 0.15f},  // right is towards the start
        {LayoutDirection::RightToLeft, false, -1, 0.35f},
        {LayoutDirection::RightToLeft, true, 1, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.direction)) + (c.keepLeftToRight ? " kept" : "") + " axis " +
                     std::to_string(c.axis));
        LoadScene(SliderScene(c.keepLeftToRight));
        Interface::SetLayoutDirection(c.direction);
        Frames(1);
        EventSystem::SetSelectedGameObject(Object("Canvas/Slider"));
        In().SetAxis("Horizontal", c.axis);
        Frames(1);
        In().SetAxis("Horizontal", 0);
        Frames(1);
        EXPECT_NEAR(Get<Slider>("Canvas/Slider")->Value(), c.value, 1e-5);
    }
}

// A row of three buttons as the scene writes it, Start at the left; Middle names End as its right
// neighbour and Start as its left one when asked to.
std::string Row(bool named) {
    const std::string neighbours = named ? R"(, "selectOnLeft": "Canvas/Start", "selectOnRight": "Canvas/End")" : "";
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Start", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 50]}, {"type": "Button"}]},
      {"name": "Middle", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Button")" +
           neighbours + R"(}]},
      {"name": "End", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [100, 50]}, {"type": "Button"}]}]}]})";
}

TEST_F(Mirrored, NavigationInARowGoesToTheNeighbourShownThatWay) {
    struct Case {
        LayoutDirection direction;
        bool named;
        float axis;
        const char* to;
    } cases[] = {
        {LayoutDirection::LeftToRight, false, 1, "Canvas/End"},
        {LayoutDirection::LeftToRight, false, -1, "Canvas/Start"},
        {LayoutDirection::RightToLeft, false, 1, "Canvas/Start"},
        {LayoutDirection::RightToLeft, false, -1, "Canvas/End"},
        {LayoutDirection::LeftToRight, true, 1, "Canvas/End"},
        {LayoutDirection::RightToLeft, true, 1, "Canvas/Start"},
        {LayoutDirection::RightToLeft, true, -1, "Canvas/End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.direction)) + (c.named ? " named" : " automatic") + " axis " +
                     std::to_string(c.axis));
        LoadScene(Row(c.named));
        Interface::SetLayoutDirection(c.direction);
        Frames(1);
        EventSystem::SetSelectedGameObject(Object("Canvas/Middle"));
        In().SetAxis("Horizontal", c.axis);
        Frames(1);
        In().SetAxis("Horizontal", 0);
        Frames(1);
        GameObject* now = EventSystem::CurrentSelectedGameObject();
        EXPECT_EQ(now ? now->Path() : "none", c.to);
    }
}

TEST_F(Mirrored, TheJoysticksHandleFollowsTheFinger) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [200, 200], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Joystick", "handle": "Canvas/Stick/Handle"}],
       "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image"}]}]}]}]})");
    Interface::SetLayoutDirection(LayoutDirection::RightToLeft);
    Frames(1);
    const Rect stick = ScreenRect("Canvas/Stick");
    EXPECT_EQ(stick, (Rect{980, 100, 200, 200}));
    Finger(0, TouchPhase::Began, stick.Center() + Vec2{50, 0});
    Frames(1);
    Finger(0, TouchPhase::Moved, stick.Center() + Vec2{50, 0});
    Frames(1);
    EXPECT_NEAR(Get<Joystick>("Canvas/Stick")->input.x, 0.5f, 1e-4);
    EXPECT_NEAR(ScreenRect("Canvas/Stick/Handle").Center().x, stick.Center().x + 50, 0.5);
}

TEST_F(Mirrored, AHorizontalListStartsAtItsStartSide) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
         {"type": "ScrollRect", "content": "Canvas/View/Content", "horizontal": true, "vertical": false}], "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
            "pivot": [0, 0.5], "sizeDelta": [1000, 0]}]}]}]}]})");
    struct Case {
        LayoutDirection direction;
        float position;
        float contentX;
    } cases[] = {
        {LayoutDirection::LeftToRight, 0, 440},
        {LayoutDirection::LeftToRight, 1, 840 - 1000},
        {LayoutDirection::RightToLeft, 0, 840 - 1000},  // its right edge at the view's
        {LayoutDirection::RightToLeft, 1, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.direction)) + " at " + std::to_string(c.position));
        Interface::SetLayoutDirection(c.direction);
        Get<ScrollRect>("Canvas/View")->SetHorizontalNormalizedPosition(c.position);
        Frames(1);
        EXPECT_FLOAT_EQ(ScreenRect("Canvas/View/Content").x, c.contentX);
    }
    // Dragging the content towards the right shows its end once mirrored: the position rises.
    Interface::SetLayoutDirection(LayoutDirection::RightToLeft);
    Get<ScrollRect>("Canvas/View")->SetHorizontalNormalizedPosition(0.5f);
    Frames(1);
    Mouse({640, 360}, true);
    Frames(1);
    for (float x : {660.0f, 700.0f}) {
        Mouse({x, 360}, true);
        Frames(1);
    }
    Mouse({700, 360}, false);
    Frames(1);
    EXPECT_GT(Get<ScrollRect>("Canvas/View")->HorizontalNormalizedPosition(), 0.5f);
}

}  // namespace
}  // namespace nw::test
