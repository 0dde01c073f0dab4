// The video player in a headless engine: the frame shown follows the player's clock frame for
// frame, pause holds it, stop takes it away, a new clip starts from its beginning, looping counts
// round, and clips that cannot play are said once.
#include <filesystem>

#include "engine/video/video_module.h"
#include "support/engine_fixture.h"
#include "tests/engine/video/test_clips.h"

namespace nw::test {
namespace {

// Steps a VideoPlayer through frames of a headless engine and compares the picture it shows with
// the one its clock calls for. The fixture writes two real clips into a game folder, registers
// them as assets beside two that cannot be opened, and adds the video module. The tests then load
// a scene, step frames and read Playback(). Frame counts convert to clip time at 60 engine frames
// a second, with the first frame leaving the clock at 0.
class VideoPlaying : public EngineTest {
protected:
    VideoPlaying() : EngineTest(MakeVideoGameFolder()) {}
    void SetUp() override {
        // The default clip has 40 pictures, 2 s at 20 a second, with sound; the short one has 20,
        // so 1 s, and is silent.
        ASSERT_EQ(MakeTestClip(gameDir_ + "/videos/rules.webm", TestClip{}), "");
        TestClip other;
        other.frames = 20;
        other.sound = false;
        ASSERT_EQ(MakeTestClip(gameDir_ + "/videos/short.webm", other), "");
        EngineTest::SetUp();
        InstallVideo();
    }
    void TearDown() override {
        // The base teardown comes first because a player may still have a clip in the folder open.
        EngineTest::TearDown();
        std::filesystem::remove_all(gameDir_);
    }
    void InstallVideo() {
        AssetLibrary& assets = engine->GetAssets();
        assets.Add<VideoClip>("rules").file = "videos/rules.webm";
        assets.Add<VideoClip>("short").file = "videos/short.webm";
        // Two different failures: this path climbs out of the game folder, while the next one
        // stays inside but names a file that was not written.
        assets.Add<VideoClip>("escape").file = "../../etc/hostname";
        assets.Add<VideoClip>("missing").file = "videos/missing.webm";
        engine->AddModule(std::make_unique<VideoModule>(VideoLinksOf(*engine)));
    }
    // The fields are spliced in right after the type, so a non-empty string must begin with a
    // comma. A test that loads twice goes on with the newest reference only.
    VideoPlayer& LoadPlayer(const std::string& fields) {
        LoadScene(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer")" + fields + "}]}]}");
        return *Get<VideoPlayer>("Screen");
    }
    // Reads the number out of the pixels themselves, so a wrong picture cannot hide behind a
    // correct Playback().frame. With no picture it gives -1.
    static int ShownFrame(const VideoPlayer& p) {
        return p.Playback().picture ? FrameOfPicture(p.Playback().picture->rgba) : -1;
    }
};

TEST_F(VideoPlaying, TheFrameShownFollowsTheClockAndTheClipEnds) {
    VideoPlayer& p = LoadPlayer(R"(, "clip": "rules")");
    Frames(1);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.Playback().length, 2.0, 0.1);
    // 20 pictures a second at 60 frames a second: each shows for three frames, from the clock's
    // start at 0 in the frame playing began.
    for (int frame = 1; frame < 118; ++frame) {
        const double clock = (frame - 1) / 60.0;
        // Frame 4 has a clock of 3/60 = 0.05 s, which times 20 is picture 1; the small addition
        // keeps rounding from dropping it to 0.
        const int due = static_cast<int>(std::floor(clock * 20 + 1e-6));
        EXPECT_EQ(ShownFrame(p), due) << "frame " << frame;
        EXPECT_EQ(p.Playback().frame, due);
        EXPECT_NEAR(p.Playback().time, clock, 1e-4);
        Frames(1);
    }
    // The loop leaves off at frame 118, so ten more put the clock at 127/60, about 2.12 s, past
    // the end of the clip.
    Frames(10);
    EXPECT_TRUE(p.Playback().ended);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.Playback().framesDecoded, 40);
    // Shown equals decoded: no picture was skipped on the way.
    EXPECT_EQ(p.Playback().framesShown, 40);
    EXPECT_EQ(ShownFrame(p), 39);  // the last picture stays
    EXPECT_FALSE(p.Playback().audible);  // no sound device in a plain headless run
    // Play again: from the start.
    p.Play();
    Frames(1);
    EXPECT_EQ(ShownFrame(p), 0);
    EXPECT_FALSE(p.Playback().ended);
}

TEST_F(VideoPlaying, PauseHoldsThePictureAndStopTakesItAway) {
    VideoPlayer& p = LoadPlayer(R"(, "clip": "rules")");
    Frames(31);  // 0.5 s
    const int held = ShownFrame(p);
    EXPECT_EQ(held, 10);
    p.Pause();
    Frames(60);
    EXPECT_TRUE(p.IsPaused());
    EXPECT_EQ(ShownFrame(p), held);
    p.Play();
    Frames(12);
    // Twelve frames are 0.2 s, or four pictures. Had the clock run on through the 60 paused
    // frames, there would be 20 more.
    EXPECT_EQ(ShownFrame(p), held + 4);
    p.Stop();
    Frames(1);
    // Unlike reaching the end, which keeps the last picture, a stop clears both the picture and
    // the frame number.
    EXPECT_EQ(p.Playback().picture, nullptr);
    EXPECT_EQ(p.Playback().frame, -1);
    p.Play();
    Frames(1);
    EXPECT_EQ(ShownFrame(p), 0);
}

TEST_F(VideoPlaying, AnotherClipStartsFromItsBeginningAndPlayOnAwakeDecidesWhetherItPlays) {
    VideoPlayer& p = LoadPlayer(R"(, "clip": "rules")");
    Frames(40);
    // Setting the field is enough while playing: the next frame notices the new clip. The old
    // clock stood at 39/60 s, picture 13, so showing 0 proves that it restarted.
    p.clip = engine->GetAssets().Find<VideoClip>("short");
    Frames(1);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(ShownFrame(p), 0);
    EXPECT_NEAR(p.Playback().length, 1.0, 0.1);
    VideoPlayer& still = LoadPlayer(R"(, "clip": "rules", "playOnAwake": false)");
    Frames(10);
    EXPECT_FALSE(still.IsPlaying());
    EXPECT_EQ(still.Playback().picture, nullptr);
    // On a player that is not playing, a new clip does not start anything; that takes Play().
    still.clip = engine->GetAssets().Find<VideoClip>("short");
    Frames(10);
    EXPECT_FALSE(still.IsPlaying());
    still.Play();
    Frames(1);
    EXPECT_EQ(ShownFrame(still), 0);
}

TEST_F(VideoPlaying, ItsTargetImageShowsEachNewPictureAndNothingOnceStopped) {
    LoadScene(R"({"objects": [
        {"name": "Screen", "components": [{"type": "VideoPlayer", "clip": "rules", "targetImage": "Canvas/Picture"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]}]})");
    VideoPlayer& p = *Get<VideoPlayer>("Screen");
    RawImage& target = *Get<RawImage>("Canvas/Picture");
    EXPECT_EQ(target.texture, nullptr);
    Frames(1);
    ASSERT_NE(target.texture, nullptr);
    // The very same texture object, not merely equal pixels.
    EXPECT_EQ(target.texture, p.Playback().picture);
    EXPECT_EQ(target.texture->width, 64);
    const uint64_t first = target.texture->version;
    Frames(3);  // the next picture, 50 ms on
    EXPECT_GT(target.texture->version, first);
    EXPECT_EQ(FrameOfPicture(target.texture->rgba), 1);
    p.Stop();
    Frames(1);
    EXPECT_EQ(target.texture, nullptr);
}

TEST_F(VideoPlaying, ALoopingClipComesRoundAgainAndAgain) {
    VideoPlayer& p = LoadPlayer(R"(, "clip": "short", "isLooping": true)");
    const double length = 1.0;
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        const double clock = (frame - 1) / 60.0;
        // The time inside the current round: frame 200 has a clock of 199/60, about 3.32 s, which
        // is 0.32 s into the round after three full ones, so picture 6.
        const double within = clock - std::floor(clock / length + 1e-6) * length;
        EXPECT_EQ(ShownFrame(p), static_cast<int>(std::floor(within * 20 + 1e-6)) % 20) << frame;
    }
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_FALSE(p.Playback().ended);
    EXPECT_EQ(p.Playback().loops, 3);
}

TEST_F(VideoPlaying, ClipsThatCannotPlayAreSaidOnceAndShowNothing) {
    for (const char* clip : {"escape", "missing"}) {
        SCOPED_TRACE(clip);
        // The log keeps the lines of the previous clip, so counting starts from here.
        const size_t before = engine->GetLog().Lines().size();
        VideoPlayer& p = LoadPlayer(std::string(R"(, "clip": ")") + clip + "\"");
        // Thirty frames give a message repeated per frame the chance to show up in the count.
        Frames(30);
        EXPECT_EQ(p.Playback().picture, nullptr);
        EXPECT_FALSE(p.Playback().problem.empty());
        int said = 0;
        const auto& lines = engine->GetLog().Lines();
        for (size_t i = before; i < lines.size(); ++i) said += lines[i].find("VideoPlayer") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

TEST_F(VideoPlaying, TwoRunsShowTheSamePicturesFrameForFrame) {
    auto run = [this] {
        std::vector<std::vector<uint8_t>> pictures;
        VideoPlayer& p = LoadPlayer(R"(, "clip": "rules")");
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            // A missing picture is recorded as an empty buffer, so the runs must also agree on
            // when nothing is shown.
            pictures.push_back(p.Playback().picture ? p.Playback().picture->rgba : std::vector<uint8_t>{});
        }
        return pictures;
    };
    const auto first = run();
    // Compares whole pixel buffers at 100 successive frames. Decoding runs beside the main loop,
    // so showing whatever happened to be ready would make the runs differ.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace nw::test
