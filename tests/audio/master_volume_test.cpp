// MasterVolume: the mix fades in from silence, fades out on request, follows the scaled clock,
// and every audio source of the scene is routed into its group.
#include "audio/master_volume.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Loads scenes holding a MasterVolume, then compares the level it keeps in smoothless with the one
// the mixer holds, and checks which group the scene's sources play into. Each test calls
// LoadVolumeScene first, since volume is null until then. At the default speed a frame closes a
// sixtieth of the gap to the target, which is where the expected decibel values come from.
class MasterMix : public EngineTest {
protected:
    // Both arguments are spliced into the JSON without a leading comma: fields joins the
    // MasterVolume component's own fields, more adds whole objects after "Audio". Either may be
    // empty, and then its comma is left out too.
    void LoadVolumeScene(const std::string& fields = "", const std::string& more = "") {
        LoadScene(R"({"objects": [{"name": "Audio", "components": [{"type": "MasterVolume", "mixer": "Main/Master")" +
                  (fields.empty() ? "" : ", " + fields) + "}]}" + (more.empty() ? "" : ", " + more) + "]}");
        volume = Get<MasterVolume>("Audio");
        ASSERT_NE(volume, nullptr);
    }
    // The level the mixer holds now, as the sound backend would read it.
    float MixerLevel() {
        // NaN fails the level comparisons made on it, so a missing mixer or parameter cannot pass
        // for a real level.
        float v = NAN;
        AudioMixer* m = engine->GetAssets().Find<AudioMixer>("Main");
        if (!m || !m->GetFloat("Master Volume", v)) ADD_FAILURE() << "no \"Master Volume\" on mixer Main";
        return v;
    }
    AudioMixerGroup* Group(const char* name) { return engine->GetAssets().Find<AudioMixerGroup>(name); }

    MasterVolume* volume = nullptr;
};

TEST_F(MasterMix, FadesInFromSilenceOverTheFirstSecond) {
    // The start is silence whatever minVolume says.
    for (const char* fields : {"", R"("minVolume": -40)"}) {
        SCOPED_TRACE(fields);
        LoadVolumeScene(fields);
        EXPECT_EQ(volume->smoothless, -80);
        Seconds(1);
        // After 60 frames (59/60)^60, about 0.3648, of the 80 dB gap to 0 is left: -80 * 0.3648 =
        // -29.18.
        EXPECT_NEAR(MixerLevel(), -29.18f, 0.01f);
        EXPECT_EQ(MixerLevel(), volume->smoothless);
    }
}

TEST_F(MasterMix, FadesOutOverASecondFromFullLevel) {
    LoadVolumeScene();
    // Setting the level by hand skips the fade-in. The way down to -80 then covers 1 - 0.3648 of
    // the gap in a second: -80 * 0.6352 = -50.82.
    volume->smoothless = 0;
    volume->FadeOut();
    Seconds(1);
    EXPECT_NEAR(MixerLevel(), -50.82f, 0.01f);
}

TEST_F(MasterMix, AStepOfOneOrMoreReachesTheTargetInOneFrame) {
    struct Case { const char* fields; bool fadeOut; float start; float target; };
    // A frame's step is speed / 60 of the gap: exactly 1 at speed 60, about 16.7 at speed 1000.
    // Without a limit of 1 the second row would jump from -80 to far above 0 instead of stopping
    // at -6.
    const std::array<Case, 4> cases{{
        {R"("speed": 60, "maxVolume": -10)", false, -80, -10},
        {R"("speed": 1000, "maxVolume": -6)", false, -80, -6},
        {R"("speed": 60, "minVolume": -60)", true, 0, -60},
        {R"("speed": 500, "minVolume": -45)", true, -3, -45},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LoadVolumeScene(c.fields);
        volume->smoothless = c.start;
        if (c.fadeOut) volume->FadeOut();
        Frames(1);
        EXPECT_EQ(MixerLevel(), c.target) << "no overshoot past the target";
        Frames(5);
        EXPECT_EQ(MixerLevel(), c.target);
    }
}

TEST_F(MasterMix, StandsStillWhileTheGameIsPaused) {
    LoadVolumeScene();
    Frames(30);
    const float level = MixerLevel();
    engine->GetClock().timeScale = 0;
    Frames(60);
    EXPECT_EQ(MixerLevel(), level);
    volume->FadeOut();
    Frames(60);
    EXPECT_EQ(MixerLevel(), level) << "a fade-out asked for during the pause waits too";
    engine->GetClock().timeScale = 1;
    Frames(1);
    EXPECT_LT(MixerLevel(), level);
}

TEST_F(MasterMix, ClearingFadeReversesFromTheCurrentLevel) {
    LoadVolumeScene();
    volume->smoothless = 0;
    volume->FadeOut();
    Frames(30);
    // Thirty frames down from 0 towards -80 give about -31.7, so the next frame back up should
    // gain about 0.53 dB, under the 1 dB limit below.
    const float low = MixerLevel();
    ASSERT_LT(low, -20);
    volume->fade = false;
    Frames(1);
    const float next = MixerLevel();
    EXPECT_GT(next, low) << "turned back up";
    EXPECT_LT(next - low, 1.0f) << "one frame closes only a sixtieth of the gap, no jump";
    Frames(300);
    EXPECT_GT(MixerLevel(), -0.5f);
}

TEST_F(MasterMix, RoutesEverySourceOfTheSceneToItsGroup) {
    LoadVolumeScene("", R"(
        {"name": "Wind", "components": [{"type": "AudioSource", "clip": "wind", "output": "Main/Effects"}]},
        {"name": "Forest", "components": [{"type": "AudioSource", "clip": "forest night"}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "ui click", "output": "Main/Interface"}]})");
    AudioMixerGroup* master = Group("Main/Master");
    ASSERT_NE(master, nullptr);
    // Already at creation, before the first frame.
    EXPECT_EQ(Get<AudioSource>("Wind")->output, master);
    EXPECT_EQ(Get<AudioSource>("Forest")->output, master);
    EXPECT_EQ(Get<AudioSource>("Later")->output, Group("Main/Interface")) << "an inactive object waits";
    EXPECT_EQ(volume->sources.size(), 2u);

    Object("Later")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Get<AudioSource>("Later")->output, master) << "activated mid-scene, routed in the next frame";
    EXPECT_EQ(volume->sources.size(), 3u);

    Object("Wind")->SetActive(false);
    Frames(1);
    EXPECT_EQ(volume->sources.size(), 2u) << "the list is the last pass's, not a running tally";
}

TEST_F(MasterMix, RoutesASourceSpawnedDuringTheScene) {
    LoadVolumeScene();
    Value tmpl;
    std::string error;
    ASSERT_TRUE(ParseValue(R"({"name": "Spawned", "components": [{"type": "AudioSource", "clip": "wind"}]})", tmpl, error));
    TemplateAsset& t = engine->GetAssets().AddTemplate("voice", tmpl);
    // Lets a frame pass before spawning, so the new source cannot be routed by the scene's first
    // pass. Its output stays null until the next frame's pass finds it.
    Frames(1);
    GameObject* spawned = Scene::Instantiate(t, {}, {});
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<AudioSource>()->output, nullptr);
    Frames(1);
    EXPECT_EQ(spawned->GetComponent<AudioSource>()->output, Group("Main/Master"));
}

}  // namespace
}  // namespace nw::test
