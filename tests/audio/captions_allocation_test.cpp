// A frame of the captions allocates nothing while a caption is on show: a figure's steps keep
// coming and the player turns, so the side mark changes from frame to frame. Its own
// binary, since it replaces the global allocation functions to count them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/captions.h"
#include "engine/app/engine.h"
#include "game/game_types.h"
#include "platform/audio.h"
#include "settings/preference_keys.h"
#include "tests/engine/ui/text/counting_allocator.h"

namespace nw {
namespace {

const char* const kHud = R"({"objects": [
    {"name": "Ear", "components": [{"type": "AudioListener"}]},
    {"name": "Figure", "position": [-10, 0, 1], "components": [{"type": "AudioSource", "playOnAwake": false,
        "spatialBlend": 1, "caption": "Footsteps"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Captions", "components": [{"type": "RectTransform"},
            {"type": "Captions", "view": "Ear", "texts": ["Footsteps", "Heavy breathing"],
             "lines": ["Canvas/Captions/Line:CaptionLine"]}],
         "children": [{"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "CaptionLine", "box": "Canvas/Captions/Line:Image", "label": "Canvas/Captions/Line/Text:Text",
             "leftMark": "Canvas/Captions/Line/Left:Text", "rightMark": "Canvas/Captions/Line/Right:Text"}],
          "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                       {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                       {"name": "Right", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]})";

TEST(CaptionsAllocation, AFrameWithACaptionOnShowAllocatesNothing) {
    if (!text::testing::kCountsMalloc) GTEST_SKIP() << "the address sanitizer owns malloc";
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    std::string problem;
    ASSERT_TRUE(engine.LoadSceneFromText("hud", kHud, problem)) << problem;
    prefkeys::WriteInt(prefkeys::kAudioCaptions, 1);
    prefkeys::WriteInt(prefkeys::kLanguage, 3);  // "Tiếng bước chân": longer than a string keeps inline
    World& world = engine.GetWorld();
    auto* figure = world.Find("Figure")->GetComponent<AudioSource>();
    auto* captions = world.Find("Canvas/Captions")->GetComponent<Captions>();
    Transform& ear = world.Find("Ear")->GetTransform();
    AudioClip* step = engine.GetAssets().Find<AudioClip>("step grass 1");
    ASSERT_NE(step, nullptr);
    const Quat turns[] = {Quat::Euler(0, 0, 0), Quat::Euler(0, 180, 0), Quat::Euler(0, 90, 0)};
    // Warm: every side's mark and the text written once.
    for (const Quat& turn : turns) {
        ear.SetRotation(turn);
        figure->PlayOneShot(step);
        engine.RunFrame();
    }
    ASSERT_TRUE(world.Find("Canvas/Captions/Line")->ActiveSelf());
    const long before = text::testing::allocationCount;
    for (int i = 0; i < 30; ++i) {
        ear.SetRotation(turns[i % 3]);
        if (i % 10 == 0) figure->PlayOneShot(step);
        captions->LateUpdate();
    }
    EXPECT_EQ(text::testing::allocationCount - before, 0);
    EXPECT_TRUE(world.Find("Canvas/Captions/Line")->ActiveSelf());
}

}  // namespace
}  // namespace nw
