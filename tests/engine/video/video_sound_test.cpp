// A video's sound on a sound device (the loopback the captures use): it is heard, through its mix
// group's level, and the picture keeps time with the sound heard.
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/video/video_module.h"
#include "support/engine_fixture.h"
#include "tests/engine/video/test_clips.h"

namespace nw::test {
namespace {

class VideoSoundTest : public EngineTest {
protected:
    VideoSoundTest() : EngineTest(MakeVideoGameFolder()) {}
    void SetUp() override {
        ASSERT_EQ(MakeTestClip(gameDir_ + "/videos/tone.webm", TestClip{}), "");
        EngineTest::SetUp();
        engine->GetAssets().Add<VideoClip>("tone").file = "videos/tone.webm";
        // As the game wires them: the video backend first, so its sound is queued before the mix.
        engine->AddModule(std::make_unique<VideoModule>(VideoLinksOf(*engine)));
        AudioBackendOptions o;
        o.output = AudioBackendOptions::Output::Loopback;
        o.onMix = [this](std::span<const float> block) { mixed.insert(mixed.end(), block.begin(), block.end()); };
        audio = &engine->AddModule(std::make_unique<AudioBackend>(AudioLinksOf(*engine), o));
        ASSERT_TRUE(audio->Running()) << audio->Problem();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(gameDir_);
    }
    // The loudness of the last `seconds` of the mix.
    double RecentRms(double seconds) {
        const size_t n = std::min(mixed.size(), static_cast<size_t>(seconds * 48000 * 2));
        double sum = 0;
        for (size_t i = mixed.size() - n; i < mixed.size(); ++i) sum += mixed[i] * mixed[i];
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    }
    VideoPlayer& Play(const char* fields = "") {
        LoadScene(std::string(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer", "clip": "tone", "audioOutput": "Main/Interface")") +
                  fields + "}]}]}");
        return *Get<VideoPlayer>("Screen");
    }

    AudioBackend* audio = nullptr;
    std::vector<float> mixed;
};

TEST_F(VideoSoundTest, TheSoundIsHeardAndThePictureKeepsTimeWithIt) {
    VideoPlayer& p = Play();
    Frames(61);
    EXPECT_TRUE(p.Playback().audible);
    // The 440 Hz tone at 0.3: an RMS of about 0.21.
    EXPECT_GT(RecentRms(0.5), 0.1);
    // The sound clock: one second heard, frame 20 at 20 pictures a second (give or take the
    // first buffer the device takes before anything is heard).
    EXPECT_NEAR(p.Playback().time, 1.0, 0.05);
    EXPECT_NEAR(p.Playback().frame, 20, 1);
    Frames(90);
    EXPECT_TRUE(p.Playback().ended);
    const size_t before = mixed.size();
    Frames(30);
    ASSERT_GT(mixed.size(), before);
    EXPECT_LT(RecentRms(0.4), 0.001);  // silent once the clip has played out
}

TEST_F(VideoSoundTest, TheMixGroupTheSoundGroupAndTheVolumeSetTheLevel) {
    struct Case {
        float masterDecibels;
        const char* fields;
        double low, high;
        float effectsVolume = 1;  // the player's volume of the Effects group
    } cases[] = {
        {0, "", 0.15, 0.3},
        {-80, "", 0, 0.001},
        {0, R"(, "volume": 0)", 0, 0.001},
        {-6.0206f, "", 0.07, 0.15},
        {0, "", 0.07, 0.15, 0.5},  // a clip counts as Effects unless it says otherwise
        {0, "", 0, 0.001, 0},
        {0, R"(, "group": "Interface")", 0.15, 0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + std::to_string(c.masterDecibels) + " effects " + std::to_string(c.effectsVolume));
        engine->GetAssets().Find<AudioMixer>("Main")->SetFloat("Master Volume", c.masterDecibels);
        engine->Mix().groupVolumes = {1, c.effectsVolume, 1};
        Play(c.fields);
        Frames(40);
        const double rms = RecentRms(0.3);
        EXPECT_GE(rms, c.low);
        EXPECT_LE(rms, c.high);
    }
}

TEST_F(VideoSoundTest, PausingHoldsTheSoundAndThePicture) {
    VideoPlayer& p = Play();
    Frames(30);
    p.Pause();
    Frames(20);
    const int frame = p.Playback().frame;
    Frames(30);
    EXPECT_EQ(p.Playback().frame, frame);
    EXPECT_LT(RecentRms(0.4), 0.001);
    p.Play();
    Frames(30);
    EXPECT_GT(p.Playback().frame, frame);
    EXPECT_GT(RecentRms(0.3), 0.1);
}

}  // namespace
}  // namespace nw::test
