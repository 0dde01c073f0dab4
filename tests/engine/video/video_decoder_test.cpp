// Decoding clips beside the main loop: every picture arrives in order at its time, the sound
// comes whole (in whole blocks for a run that waits for it), a looping clip counts on without a
// seam, a rewind starts again, and files that are not videos are refused.
#include "engine/video/video_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/video/test_clips.h"

namespace nw::test {
namespace {

class VideoDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeVideoGameFolder();
        path = dir + "/videos/clip.webm";
        ASSERT_EQ(MakeTestClip(path, clip), "");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<VideoDecoder> Open(bool loop = false) {
        std::string problem;
        auto d = VideoDecoder::Open(path, loop, problem);
        EXPECT_NE(d, nullptr) << problem;
        return d;
    }

    TestClip clip;  // 2 s at 20 frames a second, 64 x 48, with sound
    std::string dir, path;
};

TEST_F(VideoDecoding, EveryPictureComesInOrderAtItsTimeAndTheSoundComesWhole) {
    auto d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Width(), 64);
    EXPECT_EQ(d->Height(), 48);
    EXPECT_NEAR(d->Length(), 2.0, 0.1);
    EXPECT_NEAR(d->FrameStep(), 1.0 / 20, 1e-9);
    EXPECT_TRUE(d->HasSound());
    VideoDecoder::Picture shown;
    std::vector<int16_t> sound(4096 * 2);
    long long soundFrames = 0;
    for (int f = 0; f < clip.frames; ++f) {
        int skipped = 0;
        // WebM keeps times in milliseconds: a picture is due within one of its nominal time.
        ASSERT_TRUE(d->TakePicture(f / 20.0 + 0.001, true, shown, skipped)) << f;
        EXPECT_EQ(skipped, 0);
        EXPECT_NEAR(shown.time, f / 20.0, 0.001);
        EXPECT_EQ(FrameOfPicture(shown.rgba), f);
        while (int n = d->TakeSound(sound.data(), 4096)) soundFrames += n;
    }
    VideoDecoder::Picture after;
    int skipped = 0;
    EXPECT_FALSE(d->TakePicture(10.0, true, after, skipped));
    EXPECT_TRUE(d->Ended());
    EXPECT_EQ(d->FramesDecoded(), clip.frames);
    while (int n = d->TakeSound(sound.data(), 4096)) soundFrames += n;
    EXPECT_NEAR(static_cast<double>(soundFrames) / VideoDecoder::kSampleRate, 2.0, 0.05);
    EXPECT_TRUE(d->SoundEnded());
}

TEST_F(VideoDecoding, WaitingForSoundHandsOverWholeBlocksUntilTheSoundEnds) {
    // What a headless run's sound buffers ask for: a block of 2048 frames whenever one has
    // played, the pictures taken at the sound heard. Each block must come whole however far
    // behind the decoder is (a short one would be heard as a gap), only the last may be short.
    auto d = Open();
    ASSERT_TRUE(d);
    constexpr int kBlock = 2048;
    std::vector<int16_t> sound(kBlock * 2);
    VideoDecoder::Picture shown;
    long long heard = 0;
    int blocks = 0, shortBlocks = 0;
    while (int n = d->TakeSound(sound.data(), kBlock, true)) {
        ++blocks;
        if (n < kBlock) ++shortBlocks;
        heard += n;
        int skipped = 0;
        d->TakePicture(static_cast<double>(heard) / VideoDecoder::kSampleRate, true, shown, skipped);
    }
    EXPECT_EQ(shortBlocks, heard % kBlock == 0 ? 0 : 1) << "in " << blocks << " blocks";
    EXPECT_NEAR(static_cast<double>(heard) / VideoDecoder::kSampleRate, 2.0, 0.05);
    EXPECT_TRUE(d->SoundEnded());
}

TEST_F(VideoDecoding, ALateClockSkipsToThePictureDueAndNeverWaitsWithoutBeingAsked) {
    auto d = Open();
    VideoDecoder::Picture shown;
    int skipped = 0;
    ASSERT_TRUE(d->TakePicture(0.72, true, shown, skipped));
    EXPECT_EQ(FrameOfPicture(shown.rgba), 14);  // 0.72 s: frame 14 (0.70 s) is the latest due
    EXPECT_EQ(skipped, 14);
    // Without waiting, a picture not decoded yet is simply not there.
    VideoDecoder::Picture quick;
    const bool took = d->TakePicture(0.0, false, quick, skipped);
    EXPECT_FALSE(took);
}

TEST_F(VideoDecoding, ALoopingClipCountsOnWithoutASeam) {
    auto d = Open(true);
    VideoDecoder::Picture shown;
    int skipped = 0;
    const double length = d->Length();
    for (int f = 0; f < clip.frames * 3; ++f) {
        const double t = (f % clip.frames) / 20.0 + (f / clip.frames) * length;
        ASSERT_TRUE(d->TakePicture(t + 0.001, true, shown, skipped)) << f;
        EXPECT_NEAR(shown.time, t, 0.001) << f;
        EXPECT_EQ(FrameOfPicture(shown.rgba), f % clip.frames) << f;
    }
    EXPECT_GE(d->Loops(), 2);
    EXPECT_FALSE(d->Ended());
}

TEST_F(VideoDecoding, ARewindStartsAgainFromTheFirstPicture) {
    auto d = Open();
    VideoDecoder::Picture shown;
    int skipped = 0;
    ASSERT_TRUE(d->TakePicture(1.5, true, shown, skipped));
    d->Rewind();
    EXPECT_DOUBLE_EQ(d->SoundTaken(), 0);
    ASSERT_TRUE(d->TakePicture(0, true, shown, skipped));
    EXPECT_EQ(FrameOfPicture(shown.rgba), 0);
    EXPECT_NEAR(shown.time, 0, 1e-6);
    ASSERT_TRUE(d->TakePicture(1.001, true, shown, skipped));
    EXPECT_EQ(FrameOfPicture(shown.rgba), 20);
}

TEST_F(VideoDecoding, FilesThatAreNotVideosAreRefusedAndACutOneEndsEarly) {
    {
        std::ofstream(dir + "/videos/text.webm") << "not a video at all";
    }
    std::string cut;
    {
        std::ifstream in(path, std::ios::binary);
        cut.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        cut.resize(cut.size() / 2);
        std::ofstream(dir + "/videos/cut.webm", std::ios::binary) << cut;
    }
    for (const char* file : {"/videos/text.webm", "/videos/missing.webm", "/videos"}) {
        std::string problem;
        EXPECT_EQ(VideoDecoder::Open(dir + file, false, problem), nullptr) << file;
        EXPECT_FALSE(problem.empty()) << file;
    }
    std::string problem;
    auto d = VideoDecoder::Open(dir + "/videos/cut.webm", false, problem);
    ASSERT_NE(d, nullptr) << problem;
    VideoDecoder::Picture shown;
    int skipped = 0;
    int taken = 0;
    for (int f = 0; f < clip.frames; ++f) taken += d->TakePicture(f / 20.0 + 0.001, true, shown, skipped);
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, clip.frames);
    EXPECT_TRUE(d->Ended());
}

}  // namespace
}  // namespace nw::test
