// The static on the camera: noise and sound ease towards their targets at their rates, the glitch
// switches with the state in the same frame.
#include "match/static_camera.h"

#include <cmath>
#include <string>

#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {



// Puts the noise, glitch and sound components on one object beside the StaticCamera that drives
// them, steps frames, and compares the live values with the easing curve worked out by
// EaseRemaining. LoadEffects runs one frame itself, so its callers begin with one easing step
// already taken in the off state. Interference and NormalMode switch the state, and the tests read
// the result after further frames.
class CameraStatic : public EngineTest {
protected:
    // The extra fields are pasted right after the last one, so the text must be empty or begin
    // with a comma.
    void LoadEffects(const char* fields) {
        LoadScene(std::string(R"({"objects": [{"name": "Camera", "components": [
          {"type": "NoiseAndGrain"}, {"type": "Glitch"}, {"type": "AudioSource", "volume": 0},
          {"type": "StaticCamera", "tvEffect": "Camera", "glitchEffect": "Camera", "soundVidadud": "Camera")") +
                  fields + "}]}]}");
        Frames(1);
    }
    StaticCamera* Static() { return Get<StaticCamera>("Camera"); }
    float Noise() { return Get<NoiseAndGrain>("Camera")->intensityMultiplier; }
    float Volume() { return Get<AudioSource>("Camera")->volume; }
    bool Glitching() { return Get<Glitch>("Camera")->Enabled(); }
};

TEST_F(CameraStatic, EasesNoiseAndSoundAndSwitchesTheGlitchHard) {
    LoadEffects(R"(, "maxNoise": 8, "minNoise": 1, "speed": 1.5, "maxVolume": 0.4, "minVolume": 0.1, "speedVolume": 2)");
    EXPECT_FALSE(Glitching()) << "off to begin with";
    // Off from 0 and 0: both ease up to their floors.
    EXPECT_NEAR(Noise(), 1.0 * (1 - EaseRemaining(1.5, 1)), 1e-4);
    Static()->Interference();
    Frames(1);
    EXPECT_TRUE(Glitching()) << "in the same frame as the state";
    Frames(59);
    // The frame run by LoadEffects has already moved the noise from 0 towards 1, to about 0.025,
    // so the climb to 8 starts there. It lasts 1 + 59 = 60 frames.
    double noiseStart = 1.0 * (1 - EaseRemaining(1.5, 1));
    EXPECT_NEAR(Noise(), 8 - (8 - noiseStart) * EaseRemaining(1.5, 60), 1e-3);
    double volStart = 0.1 * (1 - EaseRemaining(2, 1));
    EXPECT_NEAR(Volume(), 0.4 - (0.4 - volStart) * EaseRemaining(2, 60), 1e-4);

    // The way down is predicted from the measured peak, so rounding from the climb does not add to
    // its error.
    float noiseHigh = Noise(), volHigh = Volume();
    Static()->NormalMode();
    Frames(1);
    EXPECT_FALSE(Glitching());
    Frames(119);
    EXPECT_NEAR(Noise(), 1 + (noiseHigh - 1) * EaseRemaining(1.5, 120), 1e-3);
    EXPECT_NEAR(Volume(), 0.1 + (volHigh - 0.1) * EaseRemaining(2, 120), 1e-4);
}

TEST_F(CameraStatic, FastRatesReachTheTargetWithoutOvershoot) {
    // At 60 frames a second a rate of 500 gives a step of about 8.3 times the gap, which would
    // shoot past the target if it were not limited.
    LoadEffects(R"(, "speed": 500, "speedVolume": 500)");
    Static()->Interference();
    Frames(1);
    EXPECT_FLOAT_EQ(Noise(), 10.0f);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(Noise(), 10.0f);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(CameraStatic, FrozenWhilePaused) {
    LoadEffects("");
    Static()->Interference();
    Frames(30);
    float noise = Noise();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(Noise(), noise);
    EXPECT_TRUE(Glitching());
}

TEST_F(CameraStatic, MissingEffectsAreReportedOnceEach) {
    LoadScene(R"({"objects": [{"name": "Camera", "components": [{"type": "StaticCamera"}]}]})");
    Get<StaticCamera>("Camera")->Interference();
    Frames(10);
    for (const char* field : {"tvEffect", "glitchEffect", "soundVidadud"}) {
        int lines = 0;
        // Ten frames have run, so a report made every frame would be counted about ten times.
        for (const auto& l : engine->GetLog().Lines()) lines += l.find(std::string("field ") + field) != std::string::npos;
        EXPECT_EQ(lines, 1) << field;
    }
}

}  // namespace
}  // namespace nw::test
