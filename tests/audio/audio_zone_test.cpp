// AudioZone: at creation its source is silenced and unshifted and its box becomes a trigger; the
// player walking in eases the zone's ambience up and holds the general ambience down at the
// zone's level; walking out lets both go; nothing else that enters counts, nesting is not
// counted, and a scene without the general ambience is told once.
#include "audio/audio_zone.h"

#include <string>

#include "audio/master_ambience_audio.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The player stands at the origin; the zones wait 20 m away until a test moves one onto him.
std::string ZoneScene(const std::string& zones, bool withMaster = true) {
    std::string master = withMaster ? R"(
        {"name": "Ambience", "components": [{"type": "MasterAmbienceAudio", "mainSource": ["Wind"],
            "minVolume": 0.1, "maxVolume": 0.8, "speed": 1}]},
        {"name": "Wind", "components": [{"type": "AudioSource", "clip": "wind", "loop": true, "volume": 0.8}]},)"
                                    : "";
    return R"({"objects": [)" + master + R"(
        {"name": "Player", "tag": "Player", "position": [0, 1.08, 0], "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5}]},
        {"name": "Crate", "tag": "Untagged", "position": [40, 1, 0], "components": [
            {"type": "BoxCollider", "size": [1, 1, 1]}]},)" + zones + "]}";
}

std::string Zone(const char* name, float x, float speed = 1) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + R"(, 1, 0],
        "components": [
            {"type": "AudioSource", "clip": "forest night", "loop": true, "volume": 0.7, "dopplerLevel": 1},
            {"type": "BoxCollider", "size": [4, 4, 4]},
            {"type": "AudioZone", "maxVolume": 0.9, "minVolume": 0.05, "minMatserAudio": 0.3, "speed": )" +
           std::to_string(speed) + "}]}";
}

class AudioZoneTest : public EngineTest {
protected:
    AudioZone* ZoneAt(const char* path) { return Get<AudioZone>(path); }
    float Volume(const char* path) { return Get<AudioSource>(path)->volume; }
    MasterAmbienceAudio* Master() { return Get<MasterAmbienceAudio>("Ambience"); }
    void MoveTo(const char* path, Vec3 p) { Object(path)->GetTransform().SetPosition(p); }
    int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : engine->GetLog().Lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AudioZoneTest, AtCreationSilencesItsSourceStopsItsDopplerAndMakesItsBoxATrigger) {
    LoadScene(ZoneScene(Zone("Pond", 20)));
    auto* source = Get<AudioSource>("Pond");
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_EQ(source->dopplerLevel, 0.0f);
    EXPECT_TRUE(Get<BoxCollider>("Pond")->isTrigger);
    EXPECT_EQ(ZoneAt("Pond")->master.Get(), Master());
    EXPECT_EQ(ZoneAt("Pond")->source.Get(), source);
}

TEST_F(AudioZoneTest, ThePlayerInsideRaisesTheZoneAndHoldsTheGeneralAmbienceDown) {
    LoadScene(ZoneScene(Zone("Pond", 20)));
    Frames(2);
    EXPECT_NEAR(Volume("Pond"), 0.05f * (1 - EaseRemaining(1, 2)), 1e-4) << "outside it eases to minVolume";
    MoveTo("Pond", {0, 1, 0});
    Frames(3);
    AudioZone* zone = ZoneAt("Pond");
    ASSERT_TRUE(zone->isIn);
    EXPECT_TRUE(Master()->toDown);
    EXPECT_EQ(Master()->minVolume, 0.3f);
    // Rewritten every frame while inside, whatever else sets it.
    Master()->minVolume = 0.6f;
    const float before = Volume("Pond");
    Frames(1);
    EXPECT_EQ(Master()->minVolume, 0.3f);
    EXPECT_NEAR(Volume("Pond"), before + (0.9f - before) / 60, 1e-5);
    Seconds(8);
    EXPECT_NEAR(Volume("Pond"), 0.9f, 1e-3);
    EXPECT_NEAR(Volume("Wind"), 0.3f, 1e-2);

    MoveTo("Pond", {20, 1, 0});
    Frames(3);
    EXPECT_FALSE(zone->isIn);
    EXPECT_FALSE(Master()->toDown);
    Master()->minVolume = 0.6f;
    Seconds(8);
    EXPECT_EQ(Master()->minVolume, 0.6f) << "no longer touched once he has left";
    EXPECT_NEAR(Volume("Pond"), 0.05f, 1e-3);
    EXPECT_NEAR(Volume("Wind"), 0.8f, 1e-2);
}

TEST_F(AudioZoneTest, OtherCollidersChangeNothing) {
    LoadScene(ZoneScene(Zone("Pond", 20)));
    Frames(2);
    MoveTo("Crate", {20, 1, 0});  // into the zone
    Frames(3);
    MoveTo("Crate", {40, 1, 0});  // and out again
    Frames(3);
    EXPECT_FALSE(ZoneAt("Pond")->isIn);
    EXPECT_FALSE(Master()->toDown);
    EXPECT_EQ(Master()->minVolume, 0.1f);
}

TEST_F(AudioZoneTest, LeavingOneOfTwoOverlappingZonesRaisesTheAmbience) {
    LoadScene(ZoneScene(Zone("Shore", 0) + "," + Zone("Reeds", 20)));
    Frames(3);
    MoveTo("Reeds", {0.5f, 1, 0});
    Frames(3);
    ASSERT_TRUE(ZoneAt("Shore")->isIn && ZoneAt("Reeds")->isIn);
    MoveTo("Reeds", {20, 1, 0});
    Frames(3);
    EXPECT_TRUE(ZoneAt("Shore")->isIn);
    EXPECT_FALSE(Master()->toDown) << "zones do not count nesting";
}

TEST_F(AudioZoneTest, AFadeRateOfAFrameOrMoreReachesTheTargetAtOnceAndAPauseHoldsIt) {
    LoadScene(ZoneScene(Zone("Pond", 0, 60)));  // dt x speed = 1 at 60 frames a second
    Frames(3);
    EXPECT_EQ(Volume("Pond"), 0.9f);
    ZoneAt("Pond")->maxVolume = 0.4f;
    engine->GetClock().timeScale = 0;
    Frames(30);
    EXPECT_EQ(Volume("Pond"), 0.9f);
}

TEST_F(AudioZoneTest, WithoutTheGeneralAmbienceItSaysSoOnceAndStillFadesItsOwn) {
    LoadScene(ZoneScene(Zone("Pond", 0), false));
    Seconds(3);
    EXPECT_TRUE(ZoneAt("Pond")->isIn);
    EXPECT_GT(Volume("Pond"), 0.8f);
    MoveTo("Pond", {20, 1, 0});
    Frames(3);
    EXPECT_EQ(LogLinesWith("no MasterAmbienceAudio in the scene"), 1);
}

}  // namespace
}  // namespace nw::test
