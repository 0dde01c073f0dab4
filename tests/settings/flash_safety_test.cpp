// The static's two settings on the camera: reduce flashing keeps the glitch's flashes safe (on in
// an empty store), the static strength scales the scene's strongest static; both follow the store
// while the match runs.
#include "match/static_camera.h"
#include "platform/effects.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr const char* kScene = R"({"objects": [{"name": "Camera", "components": [
    {"type": "NoiseAndGrain"}, {"type": "Glitch", "safeFlashes": false}, {"type": "AudioSource"},
    {"type": "StaticCamera", "tvEffect": "Camera", "glitchEffect": "Camera", "soundVidadud": "Camera", "maxNoise": 8},
    {"type": "GetFlashSafety", "glitch": "Camera", "staticCamera": "Camera"}]}]})";

class FlashSafety : public EngineTest {};

TEST_F(FlashSafety, FollowsTheStoreFromItsDefaults) {
    LoadScene(kScene);
    Frames(1);
    Glitch& glitch = *Get<Glitch>("Camera");
    StaticCamera& cam = *Get<StaticCamera>("Camera");
    EXPECT_TRUE(glitch.safeFlashes);  // the scene's false gives way to the default
    EXPECT_FLOAT_EQ(cam.maxNoise, 8);
    struct Step { int reduce; float strength; bool safe; float maxNoise; };
    for (const Step& s : {Step{0, 0.5f, false, 4}, Step{1, 0, true, 0}, Step{0, 3, false, 8}, Step{1, -1, true, 0}}) {
        SCOPED_TRACE(s.strength);
        Prefs::SetInt("Assembly_Render_Reduce_Flashing", s.reduce);
        Prefs::SetFloat("Assembly_Render_Static_Strength", s.strength);
        Frames(1);
        EXPECT_EQ(glitch.safeFlashes, s.safe);
        EXPECT_FLOAT_EQ(cam.maxNoise, s.maxNoise);  // never compounds: always of the scene's 8
    }
    // Under interference the static grows only to the scaled strength.
    Prefs::SetFloat("Assembly_Render_Static_Strength", 0.25f);
    cam.Interference();
    Seconds(20);
    EXPECT_NEAR(Get<NoiseAndGrain>("Camera")->intensityMultiplier, 2, 0.05);
}

}  // namespace
}  // namespace nw::test
