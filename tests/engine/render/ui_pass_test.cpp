// The interface pass in a real window on a private Xvfb: canvases drawn over the image effects at
// the window's own resolution whatever the render scale, sprites, clipping, sort order, and
// textures uploaded once.
#include "engine/render/ui_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/effects.h"
#include "support/xvfb_server.h"
#include "test_window.h"
#include "tests/support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr int kWidth = 160, kHeight = 90;

// Full static on a camera that sees nothing, and over it at scale 1: a one-pixel red line at
// x = 101, a white circle around (30, 45), a green square under a blue one on a higher canvas,
// and a list whose content overflows its view.
constexpr const char* kScene = R"({"objects": [
  {"name": "Eye", "components": [
    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 60, "backgroundColor": [0.2, 0.2, 0.2, 1]},
    {"type": "NoiseAndGrain", "intensityMultiplier": 10}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Line", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
        "pivot": [0, 0.5], "anchoredPosition": [101, 0], "sizeDelta": [1, 0]}, {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Dot", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [30, 45], "sizeDelta": [40, 40]}, {"type": "Image", "sprite": "circle"}]},
    {"name": "Under", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [140, 70], "sizeDelta": [20, 20]}, {"type": "Image", "color": [0, 1, 0, 1]}]},
    {"name": "View", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [120, 10], "sizeDelta": [30, 30]}, {"type": "ScrollRect", "content": "Hud/View/Content"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [20, 200]}, {"type": "Image", "color": [1, 1, 0, 1]}]}]}]},
  {"name": "Over", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Square", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [140, 70], "sizeDelta": [10, 10]}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}
]})";

class InterfaceDrawing : public EngineTest {
protected:
    InterfaceDrawing() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
        EngineTest::SetUp();
        render = AddTestWindow(*engine, simulation, kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        LoadScene(kScene);
        render->KeepFrames(true);
    }
    // The kept picture's pixel, x from the left and y from the bottom as the canvas counts.
    std::array<int, 3> At(int x, int y) const {
        const uint8_t* p = &render->KeptPixels()[(static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    RenderModule* render = nullptr;
};

using Rgb = std::array<int, 3>;

TEST_F(InterfaceDrawing, IsDrawnOverTheStaticAtTheWindowsResolutionWithTheRenderScaleAtHalf) {
    engine->Render().renderScale = 0.5f;
    Frames(2);
    ASSERT_EQ(render->SceneWidthLastFrame(), kWidth / 2);
    // A line one window pixel wide, exactly its colour, whatever the static does around it.
    for (int y : {5, 45, 80}) {
        EXPECT_EQ(At(101, y), (Rgb{255, 0, 0})) << y;
        EXPECT_NE(At(100, y), (Rgb{255, 0, 0})) << y;
        EXPECT_NE(At(102, y), (Rgb{255, 0, 0})) << y;
    }
    EXPECT_GT(render->InterfaceDrawCallsLastFrame(), 0);
}

TEST_F(InterfaceDrawing, SpritesClipsAndSortOrderShowInThePixels) {
    Frames(2);
    EXPECT_EQ(At(30, 45), (Rgb{255, 255, 255}));  // the circle's middle
    EXPECT_NE(At(11, 26), (Rgb{255, 255, 255}));  // its bounding square's corner is not painted
    EXPECT_EQ(At(140, 70), (Rgb{0, 0, 255}));     // the higher canvas on top
    EXPECT_EQ(At(148, 78), (Rgb{0, 255, 0}));     // the lower one where the higher leaves it
    // The list's content, 200 high, shows only inside its 30 x 30 view.
    EXPECT_EQ(At(135, 25), (Rgb{255, 255, 0}));
    EXPECT_NE(At(135, 45), (Rgb{255, 255, 0}));
    EXPECT_NE(At(135, 5), (Rgb{255, 255, 0}));
}

TEST_F(InterfaceDrawing, TheSpriteSheetIsUploadedOnce) {
    Frames(2);
    const int uploads = render->InterfaceUploads();
    EXPECT_GE(uploads, 1);
    Frames(3);
    EXPECT_EQ(render->InterfaceUploads(), uploads);
}

TEST_F(InterfaceDrawing, ARawImageIsUploadedAgainOnlyWhenItsPixelsChange) {
    std::string problem;
    ASSERT_TRUE(engine->LoadSceneFromText("raw", R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Video", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}, {"type": "RawImage"}]}]}]})", problem)) << problem;
    auto frame = std::make_shared<PixelBuffer>();
    frame->width = 2;
    frame->height = 1;
    frame->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red on the left, blue on the right
    frame->version = 1;
    Get<RawImage>("C/Video")->texture = frame;
    Frames(1);
    const int uploads = render->InterfaceUploads();
    Frames(2);
    EXPECT_EQ(render->InterfaceUploads(), uploads);
    EXPECT_EQ(At(10, 45), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(150, 45), (Rgb{0, 0, 255}));
    frame->rgba = {0, 255, 0, 255, 0, 255, 0, 255};
    frame->version = 2;
    Frames(1);
    EXPECT_EQ(render->InterfaceUploads(), uploads + 1);
    EXPECT_EQ(At(10, 45), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace nw::test
