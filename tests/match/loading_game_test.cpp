// LoadingGame: the fade and the scene change on their own game-time delays, repeated calls, a
// pause in between, and quitting with the same fade on real or game time.
#include "match/loading_game.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "audio/master_volume.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Drives a LoadingGame component through its fade, scene change and quit, and measures each of
// them in frames. LoadLoaderScene loads the JSON that LoaderScene builds and runs one frame. A
// test then calls Loading or Exit, and Run or FramesUntilQuit steps the engine frame by frame
// until the event shows. The moment of the fade comes from a probe component on the fade screen,
// which writes the frame number into this global, where it outlives the scene. SetUp clears it,
// but a test that measures several loads must set it back to -1 itself.
int g_fadeShownAt = -1;  // the frame in which the fade screen was first activated

// Sits on the fade screen and notes when it is shown, even in a frame that also changes scene.
class LoadingFadeProbe : public Component {
public:
    void OnEnable() override {
        if (g_fadeShownAt < 0) g_fadeShownAt = Time::FrameCount();
    }
    static void Reflect(TypeBuilder<LoadingFadeProbe>&) {}
};

// The volume fragment brings its own trailing comma, so the object list stays valid JSON when it
// is left out. The fade screen starts inactive, so that showing it is what triggers the probe.
std::string LoaderScene(float timeToFade, float seconds, bool useRealtime = false, bool withVolume = true) {
    std::string volume = withVolume
        ? R"({"name": "Audio", "components": [{"type": "MasterVolume", "mixer": "Main/Master"}]},)"
        : "";
    return R"({"objects": [)" + volume +
           R"({"name": "Loader", "components": [{"type": "LoadingGame", "fadeScreen": "Fade", "timeToFade": )" +
           std::to_string(timeToFade) + R"(, "seconds": )" + std::to_string(seconds) +
           R"(, "useRealtime": )" + (useRealtime ? "true" : "false") + R"(}]},
        {"name": "Fade", "active": false, "components": [{"type": "LoadingFadeProbe"}]}
    ]})";
}

struct Timeline {
    int fadeFrame = -1;   // frames after the first call; -1: not shown before the scene changed
    int loadFrame = -1;   // frames after the first call; -1: no scene change within the limit
    bool volumeFadingAtFade = false;
};

class LoadingGameTimeline : public EngineTest {
protected:
    void SetUp() override {
        // Scenes name the probe by this string, so it has to be registered before one of them is
        // loaded.
        Types().RegisterComponent<LoadingFadeProbe>("LoadingFadeProbe");
        EngineTest::SetUp();
        // The global keeps its value from one test to the next, and the probe writes only while it
        // is negative.
        g_fadeShownAt = -1;
    }

    int FrameCount() { return engine->GetClock().frameCount; }

    void LoadLoaderScene(float timeToFade, float seconds, bool useRealtime = false, bool withVolume = true) {
        LoadScene(LoaderScene(timeToFade, seconds, useRealtime, withVolume));
        Frames(1);  // started, as in a running scene
        ASSERT_NE(Loader(), nullptr);
    }
    LoadingGame* Loader() { return Get<LoadingGame>("Loader"); }

    // Runs frames until the scene changes; `beforeFrame(i)` runs before the i-th frame (from 0).
    Timeline Run(int limit, const std::function<void(int)>& beforeFrame) {
        Timeline t;
        const int start = FrameCount();
        for (int i = 0; i < limit; ++i) {
            if (beforeFrame) beforeFrame(i);
            Frames(1);
            // Checked before anything is looked up, because the objects of the "test" scene are no
            // longer there once another scene is loaded.
            if (engine->SceneName() != "test") {
                t.loadFrame = FrameCount() - start;
                break;
            }
            // True only in the frame in which the probe fired, so the volume's flag is sampled at
            // the fade and not later.
            if (g_fadeShownAt == FrameCount()) {
                MasterVolume* mv = Get<MasterVolume>("Audio");
                t.volumeFadingAtFade = mv && mv->fade;
            }
        }
        // Taken after the loop, so a fade in the very frame that changed the scene is still
        // reported although the loop broke off.
        if (g_fadeShownAt >= 0) t.fadeFrame = g_fadeShownAt - start;
        return t;
    }
    std::string Marker() {
        Text* m = Get<Text>("Marker");
        return m ? m->text : "no marker";
    }
};

TEST_F(LoadingGameTimeline, FadesAfterTimeToFadeAndLoadsAfterSeconds) {
    struct Case { float timeToFade; float seconds; int fadeFrame; int loadFrame; };
    // At 60 frames a second, 0.5 s and 2 s give frames 30 and 120: both delays run from the call,
    // and the load does not wait for the fade first, which would give 150.
    const std::array<Case, 4> cases{{
        {1, 3, 60, 180},
        {0.5f, 2, 30, 120},
        {2, 0.5f, -1, 30},  // the scene changes before the fade would show
        {0, 0, 1, 1},       // both on the next frame
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE("timeToFade " + std::to_string(c.timeToFade) + ", seconds " + std::to_string(c.seconds));
        g_fadeShownAt = -1;
        LoadLoaderScene(c.timeToFade, c.seconds);
        Loader()->Loading("one");
        Timeline t = Run(600, {});
        if (c.fadeFrame < 0) {
            EXPECT_EQ(t.fadeFrame, -1);
        } else {
            EXPECT_NEAR(t.fadeFrame, c.fadeFrame, 1);
            // With both delays at 0, Run leaves its loop before it samples the volume, so equal
            // frames excuse the flag.
            EXPECT_TRUE(t.volumeFadingAtFade || c.fadeFrame == c.loadFrame)
                << "the master volume fades out with the screen";
        }
        EXPECT_NEAR(t.loadFrame, c.loadFrame, 1);
        EXPECT_EQ(engine->SceneName(), "one");
        EXPECT_EQ(Marker(), "one");
    }
}

TEST_F(LoadingGameTimeline, CalledEveryFrameTheFirstCallSetsTheTiming) {
    LoadLoaderScene(1, 3);
    // The calls go on past the fade at frame 60 and stop at 150. If each one restarted the delays,
    // the load would come near frame 330.
    Timeline t = Run(600, [&](int i) {
        if (i < 150) Loader()->Loading("one");
    });
    EXPECT_NEAR(t.fadeFrame, 60, 1);
    EXPECT_NEAR(t.loadFrame, 180, 1);
    EXPECT_EQ(Marker(), "one");
}

TEST_F(LoadingGameTimeline, ALaterCallChangesTheSceneButNotTheTime) {
    LoadLoaderScene(1, 3);
    // The second call comes 1.5 s in. A restarted delay would load near frame 270 instead of 180.
    Timeline t = Run(600, [&](int i) {
        if (i == 0) Loader()->Loading("zero");
        if (i == 90) Loader()->Loading("one");
    });
    EXPECT_NEAR(t.loadFrame, 180, 1) << "the first pending load fires";
    EXPECT_EQ(engine->SceneName(), "one") << "with the scene of the last call";
    EXPECT_EQ(Marker(), "one");
}

TEST_F(LoadingGameTimeline, WaitsOutAPause) {
    LoadLoaderScene(1, 3);
    Time::SetTimeScale(0);
    Loader()->Loading("one");
    Timeline paused = Run(600, {});
    EXPECT_EQ(paused.fadeFrame, -1);
    EXPECT_EQ(paused.loadFrame, -1);
    Time::SetTimeScale(1);
    // Run counts from its own start, so 60 and 180 here mean that the 600 paused frames used up
    // none of either delay.
    Timeline resumed = Run(600, {});
    EXPECT_NEAR(resumed.fadeFrame, 60, 1);
    EXPECT_NEAR(resumed.loadFrame, 180, 1);
}

TEST_F(LoadingGameTimeline, WithoutAMasterVolumeTheScreenStillFades) {
    LoadLoaderScene(0.5f, 2, false, false);
    Loader()->Loading("one");
    // 40 frames lie past the fade at 30 and well before the load at 120; the 90 further down bring
    // the total to 130.
    Frames(40);
    ASSERT_EQ(engine->SceneName(), "test");
    EXPECT_TRUE(Object("Fade")->ActiveSelf());
    // Two more fades on top of the timed one, so a message for each call would push the count
    // above one.
    Loader()->FadeScreen();
    Loader()->FadeScreen();
    const auto& lines = engine->GetLog().Lines();
    auto count = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("masterVolumeScript") != std::string::npos;
    });
    EXPECT_EQ(count, 1) << "the missing master volume is logged once";
    Frames(90);
    EXPECT_EQ(engine->SceneName(), "one");
}

class LoadingGameExit : public LoadingGameTimeline {
protected:
    // Frames until the application is asked to quit, or -1 within `limit`.
    int FramesUntilQuit(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (engine->QuitRequested()) return i;
        }
        return -1;
    }
};

TEST_F(LoadingGameExit, FadesAtOnceAndQuitsThreeSecondsLater) {
    struct Case { bool useRealtime; float timeScale; };
    // Real time with time scale 0 must still quit after 180 frames. Game time with scale 0 never
    // gets there, so it has its own test below.
    const std::array<Case, 3> cases{{{true, 0}, {true, 1}, {false, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("useRealtime ") + (c.useRealtime ? "true" : "false") +
                     ", time scale " + std::to_string(c.timeScale));
        // Each case gets a new engine, so that a quit request from the case before cannot end the
        // count early.
        engine.reset();
        SetUp();
        LoadLoaderScene(1, 3, c.useRealtime);
        Time::SetTimeScale(c.timeScale);
        Loader()->Exit();
        // No frame has run since Exit, so the call itself must show the screen, whatever
        // timeToFade says.
        EXPECT_TRUE(Object("Fade")->ActiveSelf()) << "the fade shows at once";
        EXPECT_TRUE(Get<MasterVolume>("Audio")->fade);
        EXPECT_NEAR(FramesUntilQuit(600), 180, 1);
    }
}

TEST_F(LoadingGameExit, OnGameTimeWaitsForTheGameToResume) {
    LoadLoaderScene(1, 3, false);
    Time::SetTimeScale(0);
    Loader()->Exit();
    EXPECT_EQ(FramesUntilQuit(600), -1);
    Time::SetTimeScale(1);
    EXPECT_NEAR(FramesUntilQuit(600), 180, 1);
}

}  // namespace
}  // namespace nw::test
