// SuperAudioZone: its source eases towards maxAudio while the player is within minDistance (the
// edge included) and towards minAudio beyond, at speed per second; a scene without a player is
// told once.
#include "audio/super_audio_zone.h"

#include <string>

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Builds a scene with a drum at the origin and, if asked, a player on the x axis, so that playerX
// is the distance SuperAudioZone measures against minDistance. The tests run frames and read the
// drum's volume, which starts at 0.5, between the two levels, so that a pull either way shows.
// Leaving the player out gives the scene for the missing-player message.
std::string DrumScene(float playerX, bool withPlayer = true) {
    std::string player = withPlayer ? R"({"name": "Player", "tag": "Player", "position": [)" +
                                          std::to_string(playerX) + R"(, 0, 0]},)"
                                    : "";
    return R"({"objects": [)" + player + R"(
        {"name": "Drum", "position": [0, 0, 0], "components": [
            {"type": "AudioSource", "clip": "wind", "loop": true, "volume": 0.5},
            {"type": "SuperAudioZone", "mainSource": "Drum", "maxAudio": 0.9, "minAudio": 0.1,
             "speed": 2, "minDistance": 12}]}]})";
}

class SuperAudioZoneTest : public EngineTest {};

TEST_F(SuperAudioZoneTest, TargetsMaxWithinTheRadiusTheEdgeIncludedAndMinBeyond) {
    struct Case {
        float x;
        float target;
    };
    const Case cases[] = {{3, 0.9f}, {12, 0.9f}, {12.01f, 0.1f}, {40, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        LoadScene(DrumScene(c.x));
        auto* source = Get<AudioSource>("Drum");
        Frames(1);
        // At speed 2 a frame closes 2/60 of the gap: from 0.5 to about 0.5133 towards 0.9, or to
        // about 0.4867 towards 0.1.
        EXPECT_NEAR(source->volume, 0.5f + (c.target - 0.5f) * 2 / 60, 1e-5);
        Seconds(5);
        EXPECT_NEAR(source->volume, c.target, 1e-3);
    }
}

TEST_F(SuperAudioZoneTest, FollowsThePlayerAsHeMovesAndHoldsWhilePaused) {
    LoadScene(DrumScene(40));
    Seconds(5);
    // Five units away along z this time, so the distance cannot be taken from x alone.
    Object("Player")->GetTransform().SetPosition({0, 0, 5});
    Seconds(5);
    auto* source = Get<AudioSource>("Drum");
    EXPECT_NEAR(source->volume, 0.9f, 1e-3);
    // Now out of range, so the target is 0.1; with the clock stopped the volume must stay at 0.9
    // all the same.
    Object("Player")->GetTransform().SetPosition({50, 0, 0});
    engine->GetClock().timeScale = 0;
    Frames(30);
    EXPECT_NEAR(source->volume, 0.9f, 1e-3);
}

TEST_F(SuperAudioZoneTest, WithoutAPlayerItSaysSoOnceAndLeavesTheVolume) {
    LoadScene(DrumScene(0, false));
    Frames(10);
    EXPECT_EQ(Get<AudioSource>("Drum")->volume, 0.5f);
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) lines += l.find("no object tagged \"Player\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
