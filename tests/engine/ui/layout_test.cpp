// Layout: the canvas scaler's factor at several window sizes and match weights; rectangles from
// anchors, pivots, sizes and scales; the layout group and the content-size fitter; the local
// positions and heights a scrolling list reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

struct ScalerCase {
    const char* name;
    const char* scaler;  // the CanvasScaler's fields
    int width, height;
    float scale;
};

class ScalerCases : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerCases, GiveTheCanvasItsPixelsPerUnit) {
    const ScalerCase& c = GetParam();
    SetWindow(c.width, c.height);
    LoadScene(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", )") +
              c.scaler + R"(}], "children": [{"name": "Full", "components": [{"type": "RectTransform",
                "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})");
    Frames(1);
    EXPECT_NEAR(Get<Canvas>("Canvas")->ScaleFactor(), c.scale, 1e-4);
    // Whatever the scale, a stretched rectangle covers the window, and its size in canvas units
    // is the window's over the scale.
    EXPECT_EQ(ScreenRect("Canvas/Full"), (Rect{0, 0, float(c.width), float(c.height)}));
    EXPECT_NEAR(Get<RectTransform>("Canvas/Full")->Width(), c.width / c.scale, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScalerCases,
    ::testing::Values(
        ScalerCase{"reference", R"("referenceResolution": [1280, 720])", 1280, 720, 1},
        ScalerCase{"twice_both_ways", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 0.3)", 2560, 1440, 2},
        ScalerCase{"wide_matching_width", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 0)", 2560, 720, 2},
        ScalerCase{"wide_matching_height", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 1)", 2560, 720, 1},
        ScalerCase{"wide_halfway", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5)", 2560, 720, std::sqrt(2.0f)},
        ScalerCase{"tall_phone", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 0)", 720, 1280, 0.5625f},
        ScalerCase{"weight_beyond_one", R"("referenceResolution": [1280, 720], "matchWidthOrHeight": 7)", 2560, 720, 1},
        ScalerCase{"constant", R"("uiScaleMode": "ConstantPixelSize", "scaleFactor": 1.5)", 800, 600, 1.5f}),
    CaseName());

struct RectCase {
    const char* name;
    const char* rect;  // the RectTransform's fields
    Rect screen;       // at a 2560 x 1440 window, scale 2
    Vec2 local;        // the Transform's local position the layout writes
};

class RectCases : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, PlaceTheRectangleFromItsAnchorsPivotAndSize) {
    SetWindow(2560, 1440);
    LoadScene(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720]}], "children": [{"name": "W", "components": [{"type": "RectTransform", )") +
              GetParam().rect + "}]}]}]}");
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/W"), GetParam().screen);
    const Vec3 lp = Object("Canvas/W")->GetTransform().LocalPosition();
    EXPECT_EQ((Vec2{lp.x, lp.y}), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectCases,
    ::testing::Values(
        RectCase{"centred", R"("sizeDelta": [200, 100])", {1080, 620, 400, 200}, {0, 0}},
        RectCase{"top_right_corner", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-10, -10], "sizeDelta": [200, 100])", {2140, 1220, 400, 200}, {630, 350}},
        RectCase{"bottom_left_pivot_centre", R"("anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [100, 50], "sizeDelta": [200, 100])", {0, 0, 400, 200}, {-540, -310}},
        RectCase{"stretched_with_margins", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40])",
                 {40, 40, 2480, 1360}, {0, 0}},
        RectCase{"top_strip", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 80])",
                 {0, 1280, 2560, 160}, {0, 360}},
        RectCase{"negative_size_is_empty", R"("sizeDelta": [-20, 100])", {1280, 620, 0, 200}, {0, 0}}),
    CaseName());

using Layout = UiTest;

TEST_F(Layout, ATransformsScaleGrowsTheRectangleAndItsChildrenAboutThePivot) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720]}], "children": [
        {"name": "Button", "scale": [1.5, 2, 0], "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 40]}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-20, 0]}]}]}]}]})");
    Frames(1);
    // A depth scale of 0 (as a highlight writes it) changes nothing on a flat canvas.
    EXPECT_EQ(ScreenRect("Canvas/Button"), (Rect{100, 100, 150, 80}));
    EXPECT_EQ(ScreenRect("Canvas/Button/Label"), (Rect{115, 100, 120, 80}));
    // Its own size is unscaled.
    EXPECT_EQ(Get<RectTransform>("Canvas/Button/Label")->Width(), 80);
}

TEST_F(Layout, AnObjectWithoutARectangleFillsItsParentMovedByItsTransform) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}], "children": [
            {"name": "Fade"}, {"name": "Label", "position": [0, 50, 0]}]}]}]})");
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/Panel/Fade"), (Rect{440, 260, 400, 200}));
    EXPECT_EQ(ScreenRect("Canvas/Panel/Label"), (Rect{440, 310, 400, 200}));
}

TEST_F(Layout, FollowsTheWindowWhenItIsResized) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}], "children": [{"name": "Corner",
        "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "sizeDelta": [100, 100]}]}]}]})");
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/Corner"), (Rect{1180, 0, 100, 100}));
    SetWindow(1920, 1440);
    Frames(1);
    EXPECT_EQ(ScreenRect("Canvas/Corner"), (Rect{1720, 0, 200, 200}));
}

// A list: a viewport 300 high whose content stacks its items from the top, below 10 of padding
// and 5 apart, and fits its height to them.
constexpr const char* kList = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
     {"type": "ScrollRect", "content": "Canvas/View/Content"}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 0]},
       {"type": "VerticalLayoutGroup", "paddingTop": 10, "paddingBottom": 10, "paddingLeft": 20, "paddingRight": 20,
        "spacing": 5},
       {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], "children": [
      {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [50, 40]}]},
      {"name": "B", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 60}]},
      {"name": "Skipped", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
         {"type": "LayoutElement", "ignoreLayout": true}]},
      {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [10, 500]}]},
      {"name": "C", "components": [{"type": "RectTransform", "pivot": [0.5, 0], "sizeDelta": [50, 30]}]}]}]}]}]})";

TEST_F(Layout, AGroupStacksItsChildrenAndTheFitterSizesItToThem) {
    LoadScene(kList);
    Frames(1);
    auto* content = Get<RectTransform>("Canvas/View/Content");
    EXPECT_EQ(content->Height(), 10 + 40 + 5 + 60 + 5 + 30 + 10);
    EXPECT_EQ(content->Width(), 400);
    // Widths are the inner width; heights each child's preferred one; inactive and ignoring
    // children take no room.
    // The content's top is at the view's top (510), 10 of padding above the first item.
    EXPECT_EQ(ScreenRect("Canvas/View/Content"), (Rect{440, 350, 400, 160}));
    EXPECT_EQ(ScreenRect("Canvas/View/Content/A"), (Rect{460, 460, 360, 40}));
    EXPECT_EQ(ScreenRect("Canvas/View/Content/B"), (Rect{460, 395, 360, 60}));
    EXPECT_EQ(ScreenRect("Canvas/View/Content/C"), (Rect{460, 360, 360, 30}));
}

TEST_F(Layout, ItemsSitWhereAScrollingListReadsThem) {
    LoadScene(kList);
    Frames(1);
    // The list's rule: an item's height above the content's bottom is Hc - (yv - ys), with the
    // view at local height 0 and ys the item's local height below the content's top.
    const float hc = Get<RectTransform>("Canvas/View/Content")->Height();
    const float yv = Object("Canvas/View")->GetTransform().LocalPosition().y;
    const float ys = Object("Canvas/View/Content/B")->GetTransform().LocalPosition().y;
    EXPECT_EQ(yv, 0);
    EXPECT_EQ(ys, -(10 + 40 + 5 + 30));  // B's centre
    const Rect content = ScreenRect("Canvas/View/Content"), b = ScreenRect("Canvas/View/Content/B");
    EXPECT_EQ(hc - (yv - ys), b.Center().y - content.y);
}

TEST_F(Layout, AGroupPlacesNarrowChildrenByItsAlignment) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Group", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
         {"type": "VerticalLayoutGroup", "childAlignment": "MiddleRight", "childControlWidth": false,
          "childControlHeight": false}], "children": [
        {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]},
        {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 60]}]}]}]}]})");
    Frames(1);
    // 100 of stack in 200: 50 above it.
    EXPECT_EQ(ScreenRect("Canvas/Group/A"), (Rect{690, 370, 100, 40}));
    EXPECT_EQ(ScreenRect("Canvas/Group/B"), (Rect{740, 310, 50, 60}));
}

TEST_F(Layout, ADisabledCanvasOrAnInactiveBranchIsNotLaidOut) {
    LoadScene(R"({"objects": [
      {"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [
        {"name": "W", "components": [{"type": "RectTransform"}]}]},
      {"name": "On", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
    Frames(1);
    ASSERT_EQ(Ui().Layout().Nodes().size(), 1u);  // the enabled canvas itself
    EXPECT_EQ(Get<RectTransform>("Off/W")->Width(), 0);
}

}  // namespace
}  // namespace nw::test
