// AudioBoxZone: the player inside eases its ambience up at one per second, stops the level-wide
// atmosphere and, in Supress mode only, muffles the mix; walking out undoes each. Other colliders
// count for nothing, nesting is not counted, and a missing atmosphere or suppressor is told once.
#include "audio/audio_box_zone.h"

#include <string>

#include "audio/audio_supressor.h"
#include "audio/global_atmosphere.h"
#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Builds the scene as JSON text. `boxes` is one or more objects already joined by commas and must
// not be empty, since a comma is put before it; the two optional objects bring their own leading
// comma.
std::string BoxScene(const std::string& boxes, bool withAtmosphere = true, bool withSupressor = true) {
    std::string scene = R"({"objects": [
        {"name": "Player", "tag": "Player", "position": [0, 1.08, 0], "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5}]},
        {"name": "Crate", "position": [40, 1, 0], "components": [{"type": "BoxCollider"}]})";
    if (withAtmosphere) {
        scene += R"(, {"name": "Night", "components": [
            {"type": "AudioSource", "clip": "forest night", "loop": true, "volume": 0},
            {"type": "GlobalAtmosphere", "maxVolume": 0.6, "minVolume": 0}]})";
    }
    if (withSupressor) {
        scene += R"(, {"name": "Muffle", "components": [{"type": "AudioSupressor", "audioMixers": ["Main"]}]})";
    }
    return scene + "," + boxes + "]}";
}

// A trigger cube 4 wide, centred on x: at 0 it spans -2 to 2 and holds the player, at 20 it spans
// 18 to 22 and does not. The source starts at volume 0, below both levels, so easing shows from
// the first frames.
std::string Box(const char* name, float x, const char* mode) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + R"(, 1, 0],
        "components": [
            {"type": "AudioSource", "clip": "wind", "loop": true, "volume": 0},
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
            {"type": "AudioBoxZone", "maxVolume": 0.8, "minVolume": 0.1, "supressMode": ")" + mode + R"("}]})";
}

class AudioBoxZoneTest : public EngineTest {
protected:
    AudioBoxZone* BoxAt(const char* path) { return Get<AudioBoxZone>(path); }
    GlobalAtmosphere* Atmosphere() { return Get<GlobalAtmosphere>("Night"); }
    AudioSupressor* Supressor() { return Get<AudioSupressor>("Muffle"); }
    // The tests move the box over the player and away again, while the player stays at the origin.
    void MoveTo(const char* path, Vec3 p) { Object(path)->GetTransform().SetPosition(p); }
    int LogLinesWith(const std::string& text) {
        int n = 0;
        // Each comparison adds 0 or 1, so a line counts once however often it holds the text.
        for (const std::string& line : engine->GetLog().Lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AudioBoxZoneTest, InsideStopsTheAtmosphereAndMuffleOnlyInSupressMode) {
    for (const char* mode : {"None", "Supress"}) {
        SCOPED_TRACE(mode);
        const bool muffles = std::string(mode) == "Supress";
        LoadScene(BoxScene(Box("Hut", 20, mode)));
        // Fetched anew after each load, because the box belongs to the scene just loaded.
        AudioBoxZone* hut = BoxAt("Hut");
        EXPECT_EQ(hut->atmosphere.Get(), Atmosphere());
        EXPECT_NE(hut->bCollider.Get(), nullptr);
        EXPECT_NE(hut->source.Get(), nullptr);
        // Runs with the player outside first, so the move that follows is a real entry.
        Frames(2);
        MoveTo("Hut", {0, 1, 0});
        Frames(3);
        EXPECT_TRUE(hut->isIn);
        EXPECT_FALSE(Atmosphere()->playAtmosphere);
        // Both modes stop the atmosphere; the muffling alone depends on the mode.
        EXPECT_EQ(Supressor()->supress, muffles);
        MoveTo("Hut", {20, 1, 0});
        Frames(3);
        EXPECT_FALSE(hut->isIn);
        EXPECT_TRUE(Atmosphere()->playAtmosphere);
        EXPECT_FALSE(Supressor()->supress);
    }
}

TEST_F(AudioBoxZoneTest, ItsAmbienceEasesAtOnePerSecondTowardsTheLevelOfWhereThePlayerIs) {
    LoadScene(BoxScene(Box("Hut", 0, "Supress")));
    auto* source = Get<AudioSource>("Hut");
    Frames(3);
    ASSERT_TRUE(BoxAt("Hut")->isIn);
    // Taken once the easing is under way, so the check does not depend on the frame in which the
    // box noticed the player.
    const float v = source->volume;
    Frames(1);
    // One frame of 1/60 second covers 1/60 of the remaining gap: from 0.2 the step is 0.6 / 60 =
    // 0.01.
    EXPECT_NEAR(source->volume, v + (0.8f - v) / 60, 1e-5);
    // After 480 such frames about 0.0003 of the gap is left, well inside the tolerance.
    Seconds(8);
    EXPECT_NEAR(source->volume, 0.8f, 1e-3);
    MoveTo("Hut", {20, 1, 0});
    Seconds(8);
    EXPECT_NEAR(source->volume, 0.1f, 1e-3);
}

TEST_F(AudioBoxZoneTest, OtherCollidersChangeNothing) {
    LoadScene(BoxScene(Box("Hut", 20, "Supress")));
    Frames(2);
    // Puts the crate at the box's centre, so only its not being the player can keep the box from
    // reacting.
    MoveTo("Crate", {20, 1, 0});
    Frames(3);
    EXPECT_FALSE(BoxAt("Hut")->isIn);
    EXPECT_TRUE(Atmosphere()->playAtmosphere);
    EXPECT_FALSE(Supressor()->supress);
    MoveTo("Crate", {40, 1, 0});
    Frames(3);
    EXPECT_TRUE(Atmosphere()->playAtmosphere);
}

TEST_F(AudioBoxZoneTest, LeavingOneOfTwoOverlappingBoxesRestartsTheAtmosphere) {
    LoadScene(BoxScene(Box("Hut", 0, "Supress") + "," + Box("Porch", 20, "None")));
    Frames(3);
    // Centred on 0.5 the porch spans -1.5 to 2.5, so the player stands in both boxes.
    MoveTo("Porch", {0.5f, 1, 0});
    Frames(3);
    // Stops here unless both were entered, as leaving the porch would otherwise prove nothing.
    ASSERT_TRUE(BoxAt("Hut")->isIn && BoxAt("Porch")->isIn);
    MoveTo("Porch", {20, 1, 0});
    Frames(3);
    EXPECT_TRUE(BoxAt("Hut")->isIn);
    EXPECT_TRUE(Atmosphere()->playAtmosphere) << "boxes do not count nesting";
    EXPECT_TRUE(Supressor()->supress) << "a None box leaves the muffling alone";
}

TEST_F(AudioBoxZoneTest, AMissingAtmosphereOrSupressorIsToldOnceAndTheRestStillHappens) {
    struct Case {
        bool atmosphere, supressor;
        const char* told;
    };
    const Case cases[] = {
        {false, true, "no GlobalAtmosphere in the scene"},
        {true, false, "Supress needs an AudioSupressor in the scene"},
    };
    // Each case leaves out one of the two objects and checks that the box still drives the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        LoadScene(BoxScene(Box("Hut", 20, "Supress"), c.atmosphere, c.supressor));
        // Counted after the load, so that only lines told during the visits add to the difference.
        const int before = LogLinesWith(c.told);
        // Two visits are needed to prove "once": a report on every entry would give 2.
        for (int visit = 0; visit < 2; ++visit) {
            MoveTo("Hut", {0, 1, 0});
            Frames(3);
            EXPECT_TRUE(BoxAt("Hut")->isIn);
            // Looked up only in the case whose scene has it.
            if (c.atmosphere) {
                EXPECT_FALSE(Atmosphere()->playAtmosphere);
            }
            if (c.supressor) {
                EXPECT_TRUE(Supressor()->supress);
            }
            MoveTo("Hut", {20, 1, 0});
            Frames(3);
        }
        EXPECT_EQ(LogLinesWith(c.told) - before, 1);
    }
}

}  // namespace
}  // namespace nw::test
