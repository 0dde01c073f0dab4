// What the player hears in the real forest, measured on captures of the scenario scripts in
// tests/scripts: the hut muffles the forest, the forest is heard in stereo, a figure is heard
// from the side it comes from, its scream stands clearly above everything at the capture, and a
// walk keeps to the mix's loudness target. Each script prints `engine.realtime` at the moments
// the measurements end; the capture starts at real time 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/sound_measure.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// The mix's target for a walk through the forest at the full volume setting: −20 LUFS ± 2 LU
// integrated (about −26 at the default half volume), every true peak under −1 dBTP. It leaves
// the scream about 10 LU of room above the night without clipping.
constexpr double kWalkLoudness = -20;
constexpr double kWalkLoudnessTolerance = 2;
constexpr double kTruePeakCeiling = -1;

fs::path ScriptsDir() { return fs::path(NW_TEST_FIXTURES).parent_path() / "scripts"; }

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ForestSound : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("nw_forest_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` headless with a capture; the moments it printed, in seconds of real time.
    std::vector<double> Run(const fs::path& script, const std::string& name, StereoCapture& heard) {
        const fs::path wav = dir / (name + ".wav");
        std::string cmd = std::string("'") + NW_BINARY + "' --headless --seed 1 --prefs '" +
                          (dir / (name + ".prefs")).string() + "' --fresh-prefs --script '" + script.string() +
                          "' --capture-audio '" + wav.string() + "' 2>/dev/null";
        std::vector<double> moments;
        FILE* out = ::popen(cmd.c_str(), "r");
        if (!out) {
            ADD_FAILURE() << "could not run " << cmd;
            return moments;
        }
        char line[512];
        const std::string marker = "engine.realtime = ";
        while (std::fgets(line, sizeof line, out)) {
            std::string l(line);
            if (l.rfind(marker, 0) == 0) moments.push_back(std::stod(l.substr(marker.size())));
        }
        EXPECT_EQ(::pclose(out), 0) << script << " did not run to its end";
        std::string error;
        EXPECT_TRUE(heard.Read(wav.string(), error)) << error;
        return moments;
    }
    // A copy of a script that first stores the full volume setting: the scenes' GetVolume sets
    // the listener from it, and the store starts empty (half volume).
    fs::path AtFullVolume(const std::string& script) {
        fs::path p = dir / ("full_volume_" + script);
        std::ofstream(p) << "prefs set float Assembly_Audio_Volume 1\n" << ReadText(ScriptsDir() / script);
        return p;
    }
    // A copy of a script with one piece of text replaced, for its mirror image.
    fs::path Variant(const std::string& script, const std::string& from, const std::string& to) {
        std::string text = ReadText(ScriptsDir() / script);
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << script << " has no " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        fs::path p = dir / ("variant_" + script);
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir;
};

TEST_F(ForestSound, TheHutMufflesTheForest) {
    StereoCapture heard;
    std::vector<double> at = Run(ScriptsDir() / "hut_muffles_the_forest.nws", "hut", heard);
    ASSERT_EQ(at.size(), 4u);
    // The yard before stepping in, the floor once the fades have settled.
    StereoCapture yard = heard.Slice(at[0] - 5, at[0]);
    StereoCapture inside = heard.Slice(at[1] - 4, at[1]);
    const double fall = BandPowerDb(yard, 2000, 0) - BandPowerDb(inside, 2000, 0);
    EXPECT_GE(fall, 12) << "the energy above 2 kHz falls by " << fall << " dB";

    // The low-pass alone, asked for in the yard with the night still playing: the highs go, not
    // the whole sound.
    StereoCapture open = heard.Slice(at[2] - 5, at[2]);
    StereoCapture muffled = heard.Slice(at[3] - 3, at[3]);
    const double highs = BandPowerDb(open, 2000, 0) - BandPowerDb(muffled, 2000, 0);
    const double lows = BandPowerDb(open, 0, 300) - BandPowerDb(muffled, 0, 300);
    EXPECT_GE(highs - lows, 12) << "highs fall " << highs << " dB, lows " << lows << " dB";
    EXPECT_LT(lows, 3);
}

TEST_F(ForestSound, TheForestIsHeardInStereo) {
    StereoCapture heard;
    std::vector<double> at = Run(ScriptsDir() / "hut_muffles_the_forest.nws", "stereo", heard);
    ASSERT_FALSE(at.empty());
    StereoCapture yard = heard.Slice(at[0] - 5, at[0]);
    ASSERT_FALSE(yard.left.empty());
    EXPECT_NE(yard.left, yard.right);
    // Two sides of one night, not one sound in both ears.
    EXPECT_LT(ChannelCorrelation(yard), 0.5);
    EXPECT_NEAR(PowerDb(yard.left), PowerDb(yard.right), 1.5);
}

// Mono sound stored: the night and a figure coming from the left are the same in both ears.
TEST_F(ForestSound, MonoSoundGivesBothEarsTheSameMix) {
    struct Case { const char* name; const char* script; double from; };
    const Case cases[] = {{"mono yard", "hut_muffles_the_forest.nws", 5},
                          {"mono figure", "forest_figure_heard_from_its_side.nws", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path script = dir / (std::string("mono_") + c.script);
        std::ofstream(script) << "prefs set int Assembly_Audio_Mono 1\n" << ReadText(ScriptsDir() / c.script);
        StereoCapture heard;
        std::vector<double> at = Run(script, c.name, heard);
        ASSERT_FALSE(at.empty());
        StereoCapture part = heard.Slice(at[0] - c.from, at[0]);
        ASSERT_FALSE(part.left.empty());
        EXPECT_GT(PowerDb(part.left), -60);  // something is heard
        EXPECT_GT(ChannelCorrelation(part), 0.999);
        EXPECT_NEAR(PowerDb(part.left), PowerDb(part.right), 0.1);
    }
}

TEST_F(ForestSound, AFigureComingFromOneSideIsLouderOnThatSide) {
    struct Case {
        const char* side;
        const char* offset;
        int louder;  // 0 left, 1 right
    };
    const Case cases[] = {{"left", "[[-28, 0, 0]]", 0}, {"right", "[[28, 0, 0]]", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        StereoCapture heard;
        fs::path script = Variant("forest_figure_heard_from_its_side.nws", "[[-28, 0, 0]]", c.offset);
        std::vector<double> at = Run(script, c.side, heard);
        ASSERT_EQ(at.size(), 1u);
        // The last five seconds of its walk, from about 20 m to 9 m.
        StereoCapture approach = heard.Slice(at[0] - 5, at[0]);
        const double left = PowerDb(approach.left), right = PowerDb(approach.right);
        const double margin = c.louder == 0 ? left - right : right - left;
        EXPECT_GE(margin, 2) << "left " << left << " dB, right " << right << " dB";
    }
}

TEST_F(ForestSound, TheScreamStandsClearlyAboveEverythingAtTheCapture) {
    StereoCapture heard;
    std::vector<double> at = Run(ScriptsDir() / "forest_standing_still_is_caught.nws", "caught", heard);
    ASSERT_EQ(at.size(), 1u);
    const double caught = at[0];
    // Its first second (the fade comes a second after the capture) against the seconds before.
    const double scream = PlainLoudness(heard.Slice(caught + 0.05, caught + 0.95));
    const double before = PlainLoudness(heard.Slice(caught - 2.6, caught - 0.2));
    EXPECT_GE(scream - before, 9) << "scream " << scream << " LUFS over " << before << " LUFS";
    EXPECT_LT(TruePeakDb(heard), kTruePeakCeiling);
}

TEST_F(ForestSound, AWalkKeepsToTheLoudnessTarget) {
    StereoCapture heard;
    Run(AtFullVolume("forest_walk_to_every_note.nws"), "walk", heard);
    ASSERT_GE(heard.Seconds(), 60);
    StereoCapture minute = heard.Slice(0, 60);
    EXPECT_NEAR(IntegratedLoudness(minute), kWalkLoudness, kWalkLoudnessTolerance);
    EXPECT_LT(TruePeakDb(heard), kTruePeakCeiling);
}

}  // namespace
}  // namespace nw::test
