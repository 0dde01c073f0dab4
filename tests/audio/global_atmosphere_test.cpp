// GlobalAtmosphere: its own source rises to maxVolume from the start, falls to minVolume while
// stopped, at a fixed one per second of game time; a missing source is told once.
#include "audio/global_atmosphere.h"

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Plays a scene frame by frame and reads back the volume that GlobalAtmosphere gives the
// AudioSource on its own object. A frame lasts a sixtieth of a second and closes a sixtieth of the
// gap to the current target, so single frames check the step and long runs check the settled
// level. SetUp keeps raw pointers into the scene it loads; the test that loads another scene
// leaves them alone.
class GlobalAtmosphereTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [{"name": "Night", "components": [
            {"type": "AudioSource", "clip": "forest night", "loop": true, "volume": 0},
            {"type": "GlobalAtmosphere", "maxVolume": 0.6, "minVolume": 0.1}]}]})");
        atmosphere = Get<GlobalAtmosphere>("Night");
        source = Get<AudioSource>("Night");
        ASSERT_TRUE(atmosphere && source);
    }
    GlobalAtmosphere* atmosphere = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(GlobalAtmosphereTest, RisesFromTheStartAndFallsWhileStopped) {
    // The scene sets no source field, so the component must have found the AudioSource beside it.
    EXPECT_EQ(atmosphere->source.Get(), source);
    EXPECT_TRUE(atmosphere->playAtmosphere);
    Frames(1);
    EXPECT_NEAR(source->volume, 0.6f / 60, 1e-5);
    Seconds(8);
    // The gap shrinks by a factor of 59/60 a frame: after 480 frames about 0.0002 of volume is
    // left, well inside the tolerance.
    EXPECT_NEAR(source->volume, 0.6f, 1e-3);
    atmosphere->StopAtmosphere();
    EXPECT_FALSE(atmosphere->playAtmosphere);
    const float stood = source->volume;
    Frames(1);
    EXPECT_NEAR(source->volume, stood - (stood - 0.1f) / 60, 1e-5) << "from where it stood, no jump";
    Seconds(8);
    EXPECT_NEAR(source->volume, 0.1f, 1e-3);
    atmosphere->StartAtmosphere();
    Seconds(8);
    EXPECT_NEAR(source->volume, 0.6f, 1e-3);
}

TEST_F(GlobalAtmosphereTest, StandsStillWhileTheGameIsPaused) {
    Frames(30);
    const float v = source->volume;
    engine->GetClock().timeScale = 0;
    atmosphere->StopAtmosphere();
    Frames(60);
    EXPECT_EQ(source->volume, v);
}

TEST_F(GlobalAtmosphereTest, WithoutASourceItSaysSoOnce) {
    LoadScene(R"({"objects": [{"name": "Night", "components": [{"type": "GlobalAtmosphere"}]}]})");
    Frames(10);
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) {
        lines += l.find("GlobalAtmosphere, field source") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
