// `nightwood --headless --capture-audio FILE.wav`: the real game writes what the player hears,
// exactly the run's duration of 48 kHz stereo, identical on every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nw::test {
namespace {

namespace fs = std::filesystem;

uint32_t Read32(const std::vector<char>& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint32_t Read16(const std::vector<char>& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

class CaptureAudioOption : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("nw_capture_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& args) {
        std::string cmd = std::string("'") + NW_BINARY + "' --headless --prefs '" + (dir / "prefs.txt").string() +
                          "' --fresh-prefs " + args + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }
    std::vector<char> Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(CaptureAudioOption, WritesTheRunsDurationAsAWavFileIdenticalEachRun) {
    ASSERT_EQ(Run("--frames 240 --capture-audio '" + (dir / "a.wav").string() + "'"), 0);
    ASSERT_EQ(Run("--frames 240 --capture-audio '" + (dir / "b.wav").string() + "'"), 0);
    std::vector<char> a = Slurp(dir / "a.wav");
    std::vector<char> b = Slurp(dir / "b.wav");
    ASSERT_GE(a.size(), 44u);
    EXPECT_EQ(std::string(a.data(), 4), "RIFF");
    EXPECT_EQ(std::string(a.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Read16(a, 22), 2u);         // stereo
    EXPECT_EQ(Read32(a, 24), 48000u);     // Hz
    EXPECT_EQ(Read16(a, 34), 16u);        // bits
    const uint32_t dataBytes = 240 * 800 * 2 * 2;  // 240 frames of 1/60 s
    EXPECT_EQ(Read32(a, 40), dataBytes);
    EXPECT_EQ(Read32(a, 4), 36 + dataBytes);
    EXPECT_EQ(a.size(), 44u + dataBytes);
    // The menu's wind has faded in by the last second: the capture holds sound, not zeros.
    size_t lastSecond = a.size() - 48000 * 4;
    size_t nonZero = 0;
    for (size_t i = lastSecond; i + 1 < a.size(); i += 2) nonZero += (a[i] != 0 || a[i + 1] != 0) ? 1 : 0;
    EXPECT_GT(nonZero, 48000u);
    EXPECT_EQ(a, b);
}

// The root-mean-square level of the last `seconds` of a 16-bit stereo capture, in sample units.
double TailRms(const std::vector<char>& wav, double seconds) {
    size_t samples = static_cast<size_t>(seconds * 48000) * 2;
    if (wav.size() < 44 + samples * 2) return -1;
    double sum = 0;
    for (size_t i = wav.size() - samples * 2; i + 1 < wav.size(); i += 2) {
        double v = static_cast<int16_t>(Read16(wav, i));
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(samples));
}

TEST_F(CaptureAudioOption, TheForestIsHeardAndMasterVolumeAtMinus80SilencesIt) {
    // Five seconds into the match the wind and the night ambience have faded in.
    ASSERT_EQ(Run("--scene forest --frames 300 --capture-audio '" + (dir / "forest.wav").string() + "'"), 0);
    EXPECT_GT(TailRms(Slurp(dir / "forest.wav"), 2), 100);

    // The same run with the master level held at -80 dB: nothing reaches the player.
    {
        std::ofstream script(dir / "mute.nws");
        script << "set Audio:MasterVolume.maxVolume -80\nframes 300\nexpect engine.mixer.Master Volume ~= -80\n";
    }
    ASSERT_EQ(Run("--scene forest --script '" + (dir / "mute.nws").string() + "' --capture-audio '" +
                  (dir / "muted.wav").string() + "'"),
              0);
    double muted = TailRms(Slurp(dir / "muted.wav"), 2);
    EXPECT_GE(muted, 0);
    EXPECT_LT(muted, 1);
}

TEST_F(CaptureAudioOption, AFileThatCannotBeWrittenFailsTheRun) {
    EXPECT_NE(Run("--frames 5 --capture-audio '" + (dir / "no/such/folder/a.wav").string() + "'"), 0);
}

}  // namespace
}  // namespace nw::test
