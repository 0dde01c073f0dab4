// AudioSupressor: the cutoff closes towards minLowpass at twice dt and opens towards maxLowpass
// at half dt, and is written to every listed mixer's "LowpassInterior"; a mixer that does not
// expose it is told once and the others are still driven.
#include "audio/audio_supressor.h"

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class AudioSupressorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioMixer& radio = engine->GetAssets().Add<AudioMixer>("Radio");
        radio.Expose("LowpassInterior", 22000);
        engine->GetAssets().Add<AudioMixer>("Bare");  // exposes nothing
        LoadScene(R"({"objects": [{"name": "Audio", "components": [
            {"type": "AudioSupressor", "audioMixers": ["Main", "Bare", "Radio"]}]}]})");
        supressor = Get<AudioSupressor>("Audio");
        ASSERT_NE(supressor, nullptr);
    }
    float Cutoff(const char* mixer) {
        float v = -1;
        engine->GetAssets().Find<AudioMixer>(mixer)->GetFloat("LowpassInterior", v);
        return v;
    }
    AudioSupressor* supressor = nullptr;
};

TEST_F(AudioSupressorTest, ClosesFourTimesFasterThanItOpensOnEveryMixer) {
    Frames(1);
    EXPECT_EQ(supressor->currentLowpass, 22000.0f);
    supressor->Supress();
    Frames(1);
    EXPECT_NEAR(supressor->currentLowpass, 22000.0f - 21000.0f * 2 / 60, 0.05f);
    for (const char* mixer : {"Main", "Radio"}) EXPECT_EQ(Cutoff(mixer), supressor->currentLowpass) << mixer;
    Seconds(5);
    EXPECT_NEAR(supressor->currentLowpass, 1000.0f, 1.0f);
    supressor->Normal();
    Frames(1);
    EXPECT_NEAR(supressor->currentLowpass, 1000.0f + 21000.0f * 0.5f / 60, 1.0f);
    Seconds(4);
    // Opening at a quarter of the closing rate: after 4 s about e^-2 of the gap is left.
    EXPECT_NEAR(supressor->currentLowpass, 22000.0f - 21000.0f * EaseRemaining(0.5, 241), 30.0f);
    EXPECT_EQ(Cutoff("Main"), supressor->currentLowpass);
}

TEST_F(AudioSupressorTest, AStepOfHalfASecondOrMoreMufflesInOneFrameAndAPauseHoldsIt) {
    engine->SetFrameStep(1.0 / 3);  // the longest step; x 3 makes dt 1 s
    engine->GetClock().timeScale = 3;
    supressor->Supress();
    Frames(1);
    EXPECT_EQ(supressor->currentLowpass, 1000.0f);
    engine->GetClock().timeScale = 0;
    supressor->Normal();
    Frames(5);
    EXPECT_EQ(supressor->currentLowpass, 1000.0f);
}

TEST_F(AudioSupressorTest, AMixerWithoutTheParameterIsToldOnce) {
    supressor->Supress();
    Frames(20);
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) lines += l.find("does not expose \"LowpassInterior\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Cutoff("Radio"), supressor->currentLowpass) << "the mixer after it is still driven";
    float bare = 0;
    EXPECT_FALSE(engine->GetAssets().Find<AudioMixer>("Bare")->GetFloat("LowpassInterior", bare));
}

}  // namespace
}  // namespace nw::test
