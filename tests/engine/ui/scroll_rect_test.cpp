// Scroll views: the normalized position places the content; drags, the wheel and the glide after
// a release move it, never past either end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// A view 300 x 200 in the middle of the canvas (its bottom at 260 at scale 1) on a list
// `height` high.
std::string List(int height, const std::string& fields = "") {
    // The extra fields land right after the content path, so a non-empty string must start with
    // its own comma, as in `, "inertia": false`. The content hangs from the view's top edge by its
    // anchors and pivot, so a greater height only extends it downwards.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720]}], "children": [
      {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
         {"type": "ScrollRect", "content": "Canvas/View/Content")" + fields + R"(}], "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, )" + std::to_string(height) + "]}]}]}]}]}";
}

// With the view spanning 260 to 460 and content 1000 high, there are 800 units to scroll: the
// bottom edge lies at 260 - 800 * vertical, so 0.25 gives 60. Values above 1 count as 1, and a NaN
// places the content as at the top.
struct PlaceCase {
    const char* name;
    float vertical;
    float contentBottom;  // screen pixels at scale 1
};

class PlaceCases : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceCases, TheVerticalPositionPutsTheContentAgainstTheView) {
    LoadScene(List(1000));
    // Set before the first frame, so the first layout already has to honour it.
    Get<ScrollRect>("Canvas/View")->normalizedPosition = {0, GetParam().vertical};
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/View/Content").y, GetParam().contentBottom);
}

INSTANTIATE_TEST_SUITE_P(Positions, PlaceCases,
                         ::testing::Values(PlaceCase{"top", 1, -540}, PlaceCase{"bottom", 0, 260},
                                           PlaceCase{"a_quarter_up", 0.25f, 60}, PlaceCase{"beyond_the_top", 1.7f, -540},
                                           PlaceCase{"not_a_number", std::nanf(""), -540}),
                         CaseName());

class Scrolling : public UiTest {
protected:
    // Looked up on each call, so it needs a loaded scene.
    ScrollRect& View() { return *Get<ScrollRect>("Canvas/View"); }
    // Takes steps + 2 frames: one for the press, one for each equal move and one for the release.
    // The last move already reaches the end point, so the release adds no distance.
    void Drag(Vec2 from, Vec2 by, int steps) {
        Finger(0, TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Finger(0, TouchPhase::Moved, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Finger(0, TouchPhase::Ended, from + by);
        Frames(1);
    }
};

TEST_F(Scrolling, ADragMovesTheContentWithTheFingerInCanvasUnits) {
    SetWindow(2560, 1440);  // two pixels a unit
    LoadScene(List(1000, R"(, "inertia": false)"));
    Frames(1);
    // At scale 2 the 80 pixels are 40 units of the 800 to scroll, which leaves the position at
    // 0.95.
    Drag({1280, 720}, {30, 80}, 4);  // 40 units up; sideways does not scroll
    EXPECT_NEAR(View().VerticalNormalizedPosition(), 1 - 40.0 / 800, 1e-5);
    // The content is stretched to the view's width, so there is no sideways span to move in.
    EXPECT_EQ(View().HorizontalNormalizedPosition(), 0);
    Drag({1280, 720}, {0, -2000}, 5);  // far down: stops at the top
    EXPECT_EQ(View().VerticalNormalizedPosition(), 1);
}

TEST_F(Scrolling, TheWheelMovesANotchAtATimeWithinTheEnds) {
    LoadScene(List(1000));
    Frames(1);
    In().SetMouse({640, 360});
    In().Scroll({0, 1});  // up at the top: nothing
    Frames(1);
    EXPECT_EQ(View().VerticalNormalizedPosition(), 1);
    In().Scroll({0, -3});
    Frames(1);
    // A notch is 40 units, so three make 120 of 800: 0.85.
    EXPECT_NEAR(View().VerticalNormalizedPosition(), 1 - 3 * 40.0 / 800, 1e-5);
    In().SetMouse({100, 100});  // off the view
    In().Scroll({0, -3});
    Frames(1);
    EXPECT_NEAR(View().VerticalNormalizedPosition(), 1 - 3 * 40.0 / 800, 1e-5);
}

TEST_F(Scrolling, LetGoWhileMovingItGlidesOnSlowsAndStops) {
    LoadScene(List(4000));
    Frames(1);
    // The span is 3800 here, so a drag of 120 leaves plenty of room for the glide to die out
    // before the end.
    Drag({640, 300}, {0, 120}, 6);
    const float atRelease = View().VerticalNormalizedPosition();
    Frames(1);
    const float step1 = atRelease - View().VerticalNormalizedPosition();
    Frames(1);
    const float after2 = View().VerticalNormalizedPosition();
    EXPECT_GT(step1, 0);
    EXPECT_LT(atRelease - step1 - after2, step1);  // the second frame's step is shorter
    Frames(600);
    const float rest = View().VerticalNormalizedPosition();
    Frames(1);
    // Compared exactly: the speed must reach zero, not merely keep shrinking.
    EXPECT_EQ(View().VerticalNormalizedPosition(), rest);
    EXPECT_EQ(View().velocity, (Vec2{0, 0}));
    // Still short of the bottom, so it was the slowing that stopped it and not the end.
    EXPECT_GT(rest, 0);
}

TEST_F(Scrolling, WithoutInertiaItStopsAtTheRelease) {
    LoadScene(List(4000, R"(, "inertia": false)"));
    Frames(1);
    Drag({640, 300}, {0, 120}, 6);
    const float atRelease = View().VerticalNormalizedPosition();
    Frames(5);
    EXPECT_EQ(View().VerticalNormalizedPosition(), atRelease);
}

TEST_F(Scrolling, AGlideStopsAtTheEnd) {
    LoadScene(List(400));
    Frames(1);
    // The remaining 50 units are left to the glide, which must stop at exactly 0 and drop its
    // speed.
    Drag({640, 300}, {0, 150}, 3);  // 150 of a 200 span, fast
    Frames(120);
    EXPECT_EQ(View().VerticalNormalizedPosition(), 0);
    EXPECT_EQ(View().velocity, (Vec2{0, 0}));
}

TEST_F(Scrolling, ContentNoTallerThanTheViewStaysAtItsTop) {
    LoadScene(List(150));
    // Content 150 high in a view of 200 has no span, so the 0.3 has no effect and the top edges
    // stay together at 460.
    View().normalizedPosition = {0, 0.3f};
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/View/Content").YMax(), 460);
    Drag({640, 300}, {0, 100}, 2);
    EXPECT_EQ(ScreenRect("Canvas/View/Content").YMax(), 460);
}

}  // namespace
}  // namespace nw::test
