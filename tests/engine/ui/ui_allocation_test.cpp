// A frame of an unchanged interface allocates nothing: its input step and its layout with the
// draw list, over a menu of everything (a scaled canvas, a list in a scroll view with a layout
// group and a fitter, buttons, sliders with fills, sliced panels, labels in several scripts, a
// raw image). Its own binary, since it replaces the global allocation functions to count them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/engine.h"
#include "game/game_types.h"
#include "tests/engine/ui/text/counting_allocator.h"

namespace nw {
namespace {

std::string Menu() {
    const char* words[] = {"Play", "Jugar", "开始", "Chơi", "ابدأ", "Jouer", "Играть", "시작", "เล่น", "遊ぶ", "Gioca", "Jogar"};
    std::string items;
    for (int i = 0; i < 12; ++i) {
        const std::string path = "Canvas/View/Content/Item " + std::to_string(i);
        if (i) items += ", ";
        items += R"({"name": "Item )" + std::to_string(i) + R"(", "components": [{"type": "RectTransform"},
          {"type": "LayoutElement", "preferredHeight": 40}, {"type": "Image", "sprite": "panel", "imageType": "Sliced"},
          {"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "fontSize": 24,
            "text": "<color=red>)" + std::to_string(i) + "</color> " + words[i] + R"("}]},
          {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [80, 10]},
            {"type": "Slider", "fillRect": ")" + path + R"(/Slider/Fill", "value": 0.4}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], "children": [
      {"name": "Counter", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]}, {"type": "Text", "text": "3/8"}]},
      {"name": "Video", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
      {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image", "sprite": "circle"},
         {"type": "ScrollRect", "content": "Canvas/View/Content"}], "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "VerticalLayoutGroup", "spacing": 4},
           {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], "children": [)" +
           items + "]}]}]}]}";
}

TEST(InterfaceAllocation, ASteadyFrameOfAnUnchangedInterfaceAllocatesNothing) {
    if (!text::testing::kCountsMalloc) GTEST_SKIP() << "the address sanitizer owns malloc";
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    std::string problem;
    ASSERT_TRUE(engine.LoadSceneFromText("menu", Menu(), problem)) << problem;
    auto frame = std::make_shared<PixelBuffer>();
    frame->width = frame->height = 1;
    frame->rgba.assign(4, 255);
    World& world = engine.GetWorld();
    world.Find("Canvas/Video")->GetComponent<RawImage>()->texture = frame;
    world.Find("Canvas/View/Content/Item 3")->GetComponent<Button>()->Select();
    for (int i = 0; i < 3; ++i) engine.RunFrame();  // warm: every label laid out, every buffer at its size
    UiSystem& ui = engine.Interface();
    ASSERT_GT(ui.DrawList().quads.size(), 60u);  // what the view shows of the list, and the rest
    UiFrameInput input;
    input.pointers.mouse = {640, 360};  // hovering the list
    input.navigation.realStep = 1 / 60.0f;
    Text& counter = *world.Find("Canvas/Counter")->GetComponent<Text>();
    const long before = text::testing::allocationCount;
    for (int i = 0; i < 10; ++i) {
        counter.text.assign("3/8");  // rewritten in place every frame, as the note counter does
        ui.HandleInput(input, 1280, 720);
        ui.LayOut(1280, 720);
    }
    EXPECT_EQ(text::testing::allocationCount - before, 0);
}

}  // namespace
}  // namespace nw
