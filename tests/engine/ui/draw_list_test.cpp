// The draw list: canvases back to front by sort order, parents under their children, scroll views
// clipping their content, sprites plain and nine-sliced, raw images, and labels' glyphs laid out
// only when they change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/sprite_sheet.h"
#include "fake_text_engine.h"
#include "ui_fixture.h"

namespace nw::test {
namespace {

class DrawList : public UiTest {
protected:
    const UiDrawList& List() { return Ui().DrawList(); }
    // The colours of the quads in drawing order.
    std::vector<float> Reds() {
        std::vector<float> r;
        for (const UiQuad& q : List().quads) r.push_back(q.color.r);
        return r;
    }
    FakeTextEngine& UseFakeText() {
        auto fake = std::make_unique<FakeTextEngine>();
        FakeTextEngine& f = *fake;
        Ui().Text().SetEngine(std::move(fake));
        return f;
    }
};

// An image `size` big at `at` with red `red`.
std::string ImageObject(const char* name, float red, const char* extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [)" +
           std::to_string(red) + ", 0, 0, 1]" + extra + "}]";
}

TEST_F(DrawList, CanvasesDrawBackToFrontBySortOrderAndParentsUnderTheirChildren) {
    LoadScene(R"({"objects": [
      {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [)" + ImageObject("A", 0.5f) + R"(}]},
      {"name": "Low", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [)" + ImageObject("B", 0.1f) +
              R"(, "children": [)" + ImageObject("C", 0.2f) + R"(}]}, )" + ImageObject("D", 0.3f) + R"(}]},
      {"name": "Tie", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [)" + ImageObject("E", 0.6f) + R"(}]}]})");
    Frames(1);
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.6f}));
    // One texture and clip throughout: one batch.
    ASSERT_EQ(List().batches.size(), 1u);
    EXPECT_EQ(List().batches[0].count, 5u);
}

TEST_F(DrawList, HiddenAndSeeThroughImagesDrawNothing) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
              ImageObject("Off", 0.1f, R"(, "enabled": false)") + "}, " + ImageObject("Clear", 0.2f) + "}, " +
              ImageObject("Inactive", 0.3f) + R"(, "active": false}, )" + ImageObject("Shown", 0.4f) + "}]}]}");
    Get<Image>("Canvas/Clear")->color.a = 0;
    Frames(1);
    EXPECT_EQ(Reds(), std::vector<float>{0.4f});
}

TEST_F(DrawList, AScrollViewClipsItsContentToItsView) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
         {"type": "ScrollRect", "content": "Canvas/View/Viewport/Content", "viewport": "Canvas/View/Viewport"}], "children": [
        {"name": "Viewport", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-20, -20]}], "children": [
          {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "pivot": [0.5, 1], "sizeDelta": [0, 600]}, {"type": "Image"}], "children": [
            {"name": "Far", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                "pivot": [0.5, 0], "sizeDelta": [0, 50]}, {"type": "Image"}]}]}]}]},
      {"name": "After", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    Frames(1);
    const Rect view{500, 270, 280, 180};  // the viewport: the view less 10 all round
    ASSERT_EQ(List().clips.size(), 2u);
    EXPECT_EQ(List().clips[1], view);
    // The content is drawn clipped to the view; the row at its far end lies outside and is left
    // out; what follows the view draws unclipped again.
    ASSERT_EQ(List().batches.size(), 2u);
    EXPECT_EQ(List().batches[0].clip, 1u);
    EXPECT_EQ(List().batches[0].count, 1u);
    EXPECT_EQ(List().batches[1].clip, 0u);
    // Scrolled to the bottom, the far row shows.
    Get<ScrollRect>("Canvas/View")->normalizedPosition = {0, 0};
    Frames(1);
    EXPECT_EQ(List().batches[0].count, 2u);
    EXPECT_EQ(ScreenRect("Canvas/View/Viewport/Content/Far").y, view.y);
}

TEST_F(DrawList, ASlicedPanelKeepsItsCornersAtTheirSize) {
    SetWindow(2560, 1440);
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720]}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
         {"type": "Image", "sprite": "panel", "imageType": "Sliced"}]},
      {"name": "Dot", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
         {"type": "Image", "sprite": "panel", "imageType": "Sliced"}]}]}]})");
    Frames(1);
    const Sprite& panel = *SpriteSheet::Builtin().Find("panel");
    const auto& q = List().quads;
    ASSERT_EQ(q.size(), 9u + 4u);  // nine pieces; on a rectangle smaller than the corners, four
    // Corners are the sprite's border (20) in canvas units, two pixels each here.
    EXPECT_EQ(q[0].x1 - q[0].x0, 40);
    EXPECT_EQ(q[0].y1 - q[0].y0, 40);
    EXPECT_EQ(q[0].u0, panel.u0);
    EXPECT_EQ(q[0].v0, panel.v0);
    EXPECT_EQ(q[4].x1 - q[4].x0, 600 - 80);  // the middle stretches
    EXPECT_EQ(q[8].u1, panel.u1);
    EXPECT_EQ(q[8].v1, panel.v1);
    EXPECT_EQ(q[9].x1 - q[9].x0, 10);  // half of the 20 pixels each
    EXPECT_EQ(List().batches[0].kind, UiTextureKind::Sprites);
}

TEST_F(DrawList, AnUnknownSpriteIsSaidOnceAndDrawsPlain) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Odd", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "panel"}]}]}]})");
    Get<Image>("Canvas/Odd")->sprite = "pannel";
    Frames(3);
    long said = 0;
    for (const auto& line : engine->GetLog().Lines()) said += line.find("field sprite: names no sprite") != std::string::npos;
    EXPECT_EQ(said, 1);
    ASSERT_EQ(List().batches.size(), 1u);
    EXPECT_EQ(List().batches[0].kind, UiTextureKind::White);
}

TEST_F(DrawList, ARawImageDrawsTheTextureItWasHandedAndNothingWithout) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Video", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]}]})");
    Frames(1);
    EXPECT_TRUE(List().quads.empty());
    auto frame = std::make_shared<PixelBuffer>();
    frame->width = 2;
    frame->height = 1;
    frame->rgba.assign(8, 255);
    Get<RawImage>("Canvas/Video")->texture = frame;
    Frames(1);
    ASSERT_EQ(List().batches.size(), 1u);
    EXPECT_EQ(List().batches[0].kind, UiTextureKind::Raw);
    ASSERT_EQ(List().rawTextures.size(), 1u);
    EXPECT_EQ(List().rawTextures[0].get(), frame.get());
}

// ---- labels ----

constexpr const char* kLabel = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
    "referenceResolution": [1280, 720]}], "children": [
  {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]},
     {"type": "Text", "text": "abcdefgh?", "fontSize": 20, "color": [0, 1, 0, 1]}]}]}]})";

TEST_F(DrawList, ALabelsGlyphsStartAtItsRectanglesTopLeftAndItsLinesAreRead) {
    UseFakeText();
    LoadScene(kLabel);
    Frames(1);
    const Text& label = *Get<Text>("Canvas/Label");
    // Ten units a character in a box 100 wide: nine characters on one line.
    EXPECT_EQ(label.Lines(), std::vector<std::string>{"abcdefgh?"});
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_EQ(label.MissingGlyphs(), 1);
    const Rect r = ScreenRect("Canvas/Label");
    const auto& q = List().quads;
    ASSERT_EQ(q.size(), 9u);
    EXPECT_EQ(q[0].x0, r.x);
    EXPECT_EQ(q[0].y1, r.YMax());
    EXPECT_EQ(q[1].x0, r.x + 10);
    EXPECT_EQ(q[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(List().batches[0].kind, UiTextureKind::Glyphs);
    ASSERT_NE(List().glyphPages, nullptr);
}

TEST_F(DrawList, ALabelIsLaidOutAgainOnlyWhenItsTextStyleOrBoxChanges) {
    FakeTextEngine& fake = UseFakeText();
    LoadScene(kLabel);
    Frames(3);
    EXPECT_EQ(fake.layouts, 1);
    Text& label = *Get<Text>("Canvas/Label");
    label.text = std::string("abcdefgh?");  // written again, unchanged, as a counter does every frame
    Frames(1);
    EXPECT_EQ(fake.layouts, 1);
    Object("Canvas/Label")->GetTransform().SetLocalScale({1.1f, 1.1f, 0});  // a highlight's growth
    Frames(1);
    EXPECT_EQ(fake.layouts, 1);
    EXPECT_NEAR(List().quads[1].x0 - List().quads[0].x0, 11, 1e-4);
    label.text = "ab\ncd";
    Frames(1);
    EXPECT_EQ(fake.layouts, 2);
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"ab", "cd"}));
    label.fontSize = 30;
    Frames(1);
    SetWindow(2560, 1440);  // twice the pixels: laid out again at the new size
    Frames(1);
    EXPECT_EQ(fake.layouts, 4);
}

TEST_F(DrawList, AFittedLabelTakesItsTextsSize) {
    UseFakeText();
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [80, 10]},
         {"type": "Text", "text": "abcdefghijkl", "fontSize": 20},
         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]})");
    Frames(1);
    // Eight characters a line at 80 wide: two lines of 20.
    EXPECT_EQ(Get<RectTransform>("Canvas/Label")->Height(), 40);
    EXPECT_EQ(Get<Text>("Canvas/Label")->LineCount(), 2);
}

TEST_F(DrawList, WithoutATextEngineLabelsDrawNothingAndHaveNoLines) {
    Ui().Text().SetEngine(nullptr);
    LoadScene(kLabel);
    Frames(1);
    EXPECT_TRUE(List().quads.empty());
    EXPECT_EQ(Get<Text>("Canvas/Label")->LineCount(), 0);
}

}  // namespace
}  // namespace nw::test
