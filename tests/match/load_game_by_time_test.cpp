// LoadGameByTime: a scene that moves on by itself, fading at timeToFade and loading
// timeToScene later, with or without fading the master volume out.
#include "match/load_game_by_time.h"

#include <string>

#include "audio/master_volume.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::string TimedScene(bool useMaterAudioTransition) {
    return std::string(R"({"objects": [
        {"name": "Audio", "components": [{"type": "MasterVolume", "mixer": "Main/Master"}]},
        {"name": "Return", "components": [{"type": "LoadGameByTime", "sceneName": "one", "fadeScreen": "Fade",
            "timeToFade": 2, "timeToScene": 1.5, "useMaterAudioTransition": )") +
           (useMaterAudioTransition ? "true" : "false") + R"(}]},
        {"name": "Fade", "active": false}
    ]})";
}

class TimedSceneChange : public EngineTest {
protected:
    // Frames from the scene's load until the fade shows, and until the next scene is loaded.
    struct Timeline { int fadeFrame = -1; int loadFrame = -1; bool fadingOut = false; };

    Timeline Run(int limit) {
        Timeline t;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (engine->SceneName() != "test") {
                t.loadFrame = i;
                break;
            }
            if (t.fadeFrame < 0 && Object("Fade")->ActiveSelf()) {
                t.fadeFrame = i;
                t.fadingOut = Get<MasterVolume>("Audio")->fade;
            }
        }
        return t;
    }
};

TEST_F(TimedSceneChange, FadesThenLoadsOnTheSceneClock) {
    for (bool useMaster : {true, false}) {
        SCOPED_TRACE(std::string("useMaterAudioTransition ") + (useMaster ? "true" : "false"));
        LoadScene(TimedScene(useMaster));
        Timeline t = Run(600);
        // It schedules itself before its first frame, so both delays count from frame 1.
        EXPECT_NEAR(t.fadeFrame, 1 + 120, 1);
        EXPECT_NEAR(t.loadFrame, 1 + 120 + 90, 1);
        EXPECT_EQ(t.fadingOut, useMaster) << "only the flag makes it fade the master volume";
        EXPECT_EQ(engine->SceneName(), "one");
        ASSERT_NE(Get<Text>("Marker"), nullptr);
        EXPECT_EQ(Get<Text>("Marker")->text, "one");
    }
}

TEST_F(TimedSceneChange, TheFlagDecidesWhetherTheMixFollowsTheFade) {
    for (bool useMaster : {true, false}) {
        SCOPED_TRACE(std::string("useMaterAudioTransition ") + (useMaster ? "true" : "false"));
        LoadScene(TimedScene(useMaster));
        Seconds(2.5);  // past the fade, before the load
        ASSERT_TRUE(Object("Fade")->ActiveSelf());
        MasterVolume* mv = Get<MasterVolume>("Audio");
        const float before = mv->smoothless;
        Frames(10);
        if (useMaster) EXPECT_LT(mv->smoothless, before) << "fading out";
        else EXPECT_GT(mv->smoothless, before) << "still fading in, untouched";
    }
}

TEST_F(TimedSceneChange, HoldsWhilePaused) {
    LoadScene(TimedScene(true));
    Frames(60);
    engine->GetClock().timeScale = 0;
    Frames(600);
    EXPECT_FALSE(Object("Fade")->ActiveSelf());
    EXPECT_EQ(engine->SceneName(), "test");
    engine->GetClock().timeScale = 1;
    Timeline t = Run(600);
    EXPECT_NEAR(t.fadeFrame, 61, 1);
    EXPECT_NEAR(t.loadFrame, 61 + 90, 1);
}

}  // namespace
}  // namespace nw::test
