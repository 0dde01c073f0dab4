// MasterAmbienceAudio: eases its listed sources towards maxVolume, or minVolume once sent down,
// on the scaled clock; sources it does not list are never touched.
#include "audio/master_ambience_audio.h"


#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Two listed sources that start on either side of both levels, and one that is not listed.
constexpr const char* kAmbienceScene = R"({"objects": [
    {"name": "Ambience", "components": [{"type": "MasterAmbienceAudio", "mainSource": ["Wind", "Forest"],
        "minVolume": 0.1, "maxVolume": 0.8, "speed": 1}]},
    {"name": "Wind", "components": [{"type": "AudioSource", "clip": "wind", "volume": 0.0}]},
    {"name": "Forest", "components": [{"type": "AudioSource", "clip": "forest night", "volume": 1.0}]},
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "ui click", "volume": 0.5}]}
]})";

// Loads the two-source scene for each test and keeps the component that fades it. A frame is a
// sixtieth of a second, so at speed 1 it closes a sixtieth of the gap between a source's volume
// and the current target.
class AmbienceLevel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(kAmbienceScene);
        ambience = Get<MasterAmbienceAudio>("Ambience");
        ASSERT_NE(ambience, nullptr);
    }
    // Looks the source up afresh on each call, so it also works after a test loads another scene.
    // The path must name an object with an AudioSource, as the result is used unchecked.
    float Volume(const char* path) { return Get<AudioSource>(path)->volume; }

    MasterAmbienceAudio* ambience = nullptr;
};

TEST_F(AmbienceLevel, StartsRaisedAndEasesEverySourceUp) {
    EXPECT_FALSE(ambience->toDown);
    Frames(1);
    // One frame closes a sixtieth of each gap.
    EXPECT_NEAR(Volume("Wind"), 0.8f / 60, 1e-4f);
    // Forest starts above maxVolume, so easing "up" lowers it: the gap is 0.2 and the first frame
    // leaves about 0.9967.
    EXPECT_NEAR(Volume("Forest"), 1.0f - 0.2f / 60, 1e-4f);
    Seconds(10);
    EXPECT_NEAR(Volume("Wind"), 0.8f, 1e-3f);
    EXPECT_NEAR(Volume("Forest"), 0.8f, 1e-3f);
    EXPECT_EQ(Volume("Click"), 0.5f) << "a source not in the list keeps its volume";
}

TEST_F(AmbienceLevel, DownAndUpSwitchTheTarget) {
    Seconds(10);
    ambience->Down();
    EXPECT_TRUE(ambience->toDown);
    Frames(1);
    EXPECT_NEAR(Volume("Wind"), 0.8f - 0.7f / 60, 1e-4f) << "from where it was, no jump";
    Seconds(10);
    EXPECT_NEAR(Volume("Wind"), 0.1f, 1e-3f);
    EXPECT_NEAR(Volume("Forest"), 0.1f, 1e-3f);
    ambience->Up();
    EXPECT_FALSE(ambience->toDown);
    Seconds(10);
    EXPECT_NEAR(Volume("Wind"), 0.8f, 1e-3f);
    EXPECT_NEAR(Volume("Forest"), 0.8f, 1e-3f);
}

TEST_F(AmbienceLevel, StandsStillWhileTheGameIsPaused) {
    // Half a second brings Wind to about 0.32, between both levels, so a later move towards
    // minVolume shows as a fall.
    Frames(30);
    const float wind = Volume("Wind");
    engine->GetClock().timeScale = 0;
    ambience->Down();
    Frames(120);
    EXPECT_EQ(Volume("Wind"), wind);
    engine->GetClock().timeScale = 1;
    Frames(1);
    EXPECT_LT(Volume("Wind"), wind);
}

TEST_F(AmbienceLevel, SkipsASourceThatIsGone) {
    // The frame that follows lets the destruction take effect before the lookup expects null.
    Scene::Destroy(*Object("Wind"));
    Frames(1);
    ASSERT_EQ(Object("Wind"), nullptr);
    // Forest is still above 0.8 here, so one more frame of fading must lower it.
    const float forest = Volume("Forest");
    Frames(1);
    EXPECT_LT(Volume("Forest"), forest) << "the rest of the list still fades";
}

TEST_F(AmbienceLevel, AnEmptyListMakesDownAndUpNoOps) {
    LoadScene(R"({"objects": [
        {"name": "Ambience", "components": [{"type": "MasterAmbienceAudio", "minVolume": 0.1, "maxVolume": 0.8}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "ui click", "volume": 0.5}]}
    ]})");
    auto* empty = Get<MasterAmbienceAudio>("Ambience");
    ASSERT_NE(empty, nullptr);
    // Counted after loading, so that only lines written by Down, Up and the frames between them
    // can fail the test.
    const size_t logLines = engine->GetLog().Lines().size();
    empty->Down();
    Frames(30);
    empty->Up();
    Frames(30);
    EXPECT_EQ(Volume("Click"), 0.5f);
    EXPECT_EQ(engine->GetLog().Lines().size(), logLines) << "silent";
}

}  // namespace
}  // namespace nw::test
