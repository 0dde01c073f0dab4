// The list that keeps its selection in view: an item outside the band (a margin of half an item
// from the view's edges, by default) pulls the list towards the band's edge; items inside it,
// items that are not the list's own, and no selection at all leave the list where it is.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_fixture.h"
#include "menu/auto_scroller.h"
#include "platform/time.h"

namespace nw::test {
namespace {

// A view 300 high at its parent's centre (local height 0) over ten items 100 high: the content
// is 1000 high and scrolls over 700. Item k's centre stands 950 - 100 k above the content's
// bottom. Item 4 holds a nested button; "Outside" is a button beside the list.
std::string Scene(int items = 10) {
    std::string list;
    for (int k = 0; k < items; ++k) {
        if (k) list += ",";
        list += R"({"name": "Item )" + std::to_string(k) + R"(", "components": [{"type": "RectTransform", "sizeDelta": [380, 100]},
                  {"type": "LayoutElement", "preferredHeight": 100}, {"type": "Button"}])";
        if (k == 4) list += R"(, "children": [{"name": "Inner", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "Button"}]}])";
        list += "}";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Outside", "components": [{"type": "RectTransform", "anchoredPosition": [500, 0], "sizeDelta": [100, 100]}, {"type": "Button"}]},
      {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
         {"type": "ScrollRect", "content": "Canvas/View/Content:RectTransform", "inertia": false}, {"type": "AutoScroller"}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
         {"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
         "children": [)" + list + "]}]}]}]}";
}

class Scroller : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadScene(Scene());
        Frames(1);
    }
    ScrollRect& View() { return *Get<ScrollRect>("Canvas/View"); }
    AutoScroller& Auto() { return *Get<AutoScroller>("Canvas/View"); }
    void Select(std::string_view path) { EventSystem::SetSelectedGameObject(path.empty() ? nullptr : Object(path)); }
    // One frame with the list at `from` and `path` selected; the position it ends at.
    Vec2 StepFrom(Vec2 from, std::string_view path) {
        View().SetNormalizedPosition(from);
        Select(path);
        Frames(1);
        return View().NormalizedPosition();
    }
};

TEST_F(Scroller, TheLayoutIsTheOneTheCasesAssume) {
    EXPECT_EQ(Get<RectTransform>("Canvas/View/Content")->Height(), 1000);
    EXPECT_EQ(Get<RectTransform>("Canvas/View")->Height(), 300);
    EXPECT_EQ(Object("Canvas/View/Content/Item 3")->GetTransform().LocalPosition().y, -350);
}

TEST_F(Scroller, AnItemOutsideTheBandJumpsTheListToTheBandsEdgeAtFullSpeed) {
    struct Case {
        const char* item;
        float from, to;  // vertical positions
    };
    const Case cases[] = {
        {"Item 0", 1, 1},          // on the upper edge: stays
        {"Item 2", 1, 1},          // on the lower edge: stays
        {"Item 3", 1, 6.0f / 7},   // 100 below the band
        {"Item 9", 1, 0},          // the last one: the list's bottom
        {"Item 0", 0, 1},          // from the bottom back to the top
        {"Item 7", 0, 0},          // on the upper edge of the bottom view
        {"Item 6", 0, 1.0f / 7},   // 100 above it
        {"Item 5", 0.5f, 0.5f},    // in the middle view's band
        {"Item 2", 0.5f, 5.0f / 7},
    };
    Auto().scrollSpeed = 60;  // 60 x 1/60 s: the whole way in one frame
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " from " + std::to_string(c.from));
        const Vec2 at = StepFrom({0, c.from}, std::string("Canvas/View/Content/") + c.item);
        EXPECT_NEAR(at.y, c.to, 1e-5);
    }
}

TEST_F(Scroller, TheListEasesTowardsTheBandAndDrawsTheSidewaysPositionHomeOnlyWhileCorrecting) {
    const float k = 10.0f / 60;
    Vec2 at = StepFrom({0.5f, 1}, "Canvas/View/Content/Item 3");
    EXPECT_NEAR(at.y, 1 + (6.0f / 7 - 1) * k, 1e-5);
    EXPECT_NEAR(at.x, 0.5f * (1 - k), 1e-5);
    Seconds(3);
    EXPECT_NEAR(View().NormalizedPosition().y, 6.0f / 7, 1e-4);
    // Inside the band nothing moves, sideways included.
    at = StepFrom({0.5f, 1}, "Canvas/View/Content/Item 1");
    EXPECT_EQ(at, (Vec2{0.5f, 1}));
}

TEST_F(Scroller, WhatIsNotTheListsOwnItemLeavesTheListAlone) {
    const char* const selections[] = {"", "Canvas/Outside", "Canvas/View/Content/Item 4/Inner", "Canvas/View/Content"};
    for (const char* path : selections) {
        SCOPED_TRACE(path);
        EXPECT_EQ(StepFrom({0.3f, 0.9f}, path), (Vec2{0.3f, 0.9f}));
    }
}

TEST_F(Scroller, APausedGameHoldsTheListUnlessItScrollsByRealTime) {
    Time::SetTimeScale(0);
    EXPECT_EQ(StepFrom({0, 1}, "Canvas/View/Content/Item 9"), (Vec2{0, 1}));
    // The pause menu's list follows on real time: one frame at speed 60 closes the gap.
    Auto().useRealTime = true;
    Auto().scrollSpeed = 60;
    EXPECT_NEAR(StepFrom({0, 1}, "Canvas/View/Content/Item 9").y, 0, 1e-5);
    Time::SetTimeScale(1);
}

TEST_F(Scroller, AListNoTallerThanItsViewStaysPut) {
    LoadScene(Scene(3));
    Frames(1);
    ASSERT_EQ(Get<RectTransform>("Canvas/View/Content")->Height(), 300);
    EXPECT_EQ(StepFrom({0, 0.4f}, "Canvas/View/Content/Item 2"), (Vec2{0, 0.4f}));
}

TEST_F(Scroller, ASpaceJumpOfZeroKeepsAWholeItemsMarginAndSaysSoOnce) {
    Auto().scrollSpeed = 60;
    Auto().spaceJump = 0;
    // A margin of 100: item 3 (p = 650) fits the band 800..900 of the top view only 150 lower.
    EXPECT_NEAR(StepFrom({0, 1}, "Canvas/View/Content/Item 3").y, 550.0f / 700, 1e-5);
    Frames(2);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("field spaceJump") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
