// What the player hears in the real forest, measured on captures of the scenario scripts in
// tests/scripts: the hut muffles the forest, the forest is heard in stereo, a figure is heard
// from the side it comes from, its scream stands clearly above everything at the capture, a
// walk keeps to the mix's loudness target, and each volume group lowers its own sounds only. Each script prints `engine.realtime` at the moments
// the measurements end; the capture starts at real time 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>
#include <utility>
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

// The power, in dB, of the sum of `terms` (a weight times a capture of the same run's length),
// both channels: how much two runs differ, or what is left of one once the others explain it.
double MixDb(std::initializer_list<std::pair<double, const StereoCapture*>> terms) {
    const StereoCapture* first = terms.begin()->second;
    double sum = 0;
    size_t n = first->left.size();
    for (const auto& t : terms) n = std::min(n, t.second->left.size());
    for (size_t i = 0; i < n; ++i) {
        double l = 0, r = 0;
        for (const auto& [weight, c] : terms) {
            l += weight * c->left[i];
            r += weight * c->right[i];
        }
        sum += l * l + r * r;
    }
    return n ? 10 * std::log10(std::max(sum / (2.0 * static_cast<double>(n)), 1e-30)) : -300;
}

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
    // A copy of a script that first runs `lines` (preferences to store).
    fs::path After(const std::string& lines, const std::string& script, const std::string& name) {
        fs::path p = dir / (name + "_" + script);
        std::ofstream(p) << lines << ReadText(ScriptsDir() / script);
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

// Runs are the same to the sample but for what a group's volume does, so a run with the effects
// at a quarter is the full run less three quarters of the effects heard alone (the ambience at 0).
TEST_F(ForestSound, LoweringEffectsLowersTheFigureButNotTheNight) {
    const std::string script = "forest_figure_heard_from_its_side.nws";
    StereoCapture full, lowered, effects;
    std::vector<double> at = Run(ScriptsDir() / script, "effects_full", full);
    std::vector<double> atLowered =
        Run(After("prefs set float Assembly_Audio_Effects_Volume 0.25\n", script, "effects_low"), "effects_low", lowered);
    std::vector<double> atEffects =
        Run(After("prefs set float Assembly_Audio_Ambience_Volume 0\n", script, "effects_only"), "effects_only", effects);
    ASSERT_EQ(at.size(), 1u);
    ASSERT_EQ(atLowered, at);
    ASSERT_EQ(atEffects, at);

    // Before the figure comes (3 s): the wind and the night, untouched by the effects volume.
    const double from = 1, to = 2.9;
    StereoCapture night = full.Slice(from, to), nightLowered = lowered.Slice(from, to);
    const double nightDb = MixDb({{1, &night}});
    EXPECT_GT(nightDb, -60);
    EXPECT_LT(MixDb({{1, &night}, {-1, &nightLowered}}), nightDb - 60);

    // Its last five seconds of walk: its steps are there, and the lowered run is the wind and the
    // night as they were plus a quarter of the effects.
    StereoCapture approach = full.Slice(at[0] - 5, at[0]), approachLowered = lowered.Slice(at[0] - 5, at[0]);
    StereoCapture steps = effects.Slice(at[0] - 5, at[0]);
    const double stepsDb = MixDb({{1, &steps}});
    EXPECT_GT(stepsDb, nightDb - 12) << "the figure is hardly heard";
    EXPECT_LT(MixDb({{1, &approachLowered}, {-1, &approach}, {0.75, &steps}}), stepsDb - 30);
    EXPECT_GT(MixDb({{1, &approach}, {-1, &approachLowered}}), stepsDb - 4);
}

// The interface volume lowers the menu's click and nothing else of the title.
TEST_F(ForestSound, LoweringTheInterfaceLowersOnlyTheMenuClick) {
    const std::string script = "title_menu_click.nws";
    StereoCapture full, lowered, click;
    std::vector<double> at = Run(ScriptsDir() / script, "click_full", full);
    std::vector<double> atLowered =
        Run(After("prefs set float Assembly_Audio_Interface_Volume 0.25\n", script, "click_low"), "click_low", lowered);
    std::vector<double> atClick = Run(After("prefs set float Assembly_Audio_Ambience_Volume 0\n"
                                            "prefs set float Assembly_Audio_Effects_Volume 0\n",
                                            script, "click_only"),
                                      "click_only", click);
    ASSERT_EQ(at.size(), 3u);
    ASSERT_EQ(atLowered, at);
    ASSERT_EQ(atClick, at);

    StereoCapture before = full.Slice(0.5, at[0]), beforeLowered = lowered.Slice(0.5, at[0]);
    StereoCapture after = full.Slice(at[1], at[2]), afterLowered = lowered.Slice(at[1], at[2]);
    const double titleDb = MixDb({{1, &before}});
    EXPECT_GT(titleDb, -60);
    EXPECT_LT(MixDb({{1, &before}, {-1, &beforeLowered}}), titleDb - 60);
    EXPECT_LT(MixDb({{1, &after}, {-1, &afterLowered}}), titleDb - 60);

    StereoCapture moment = full.Slice(at[0], at[1]), momentLowered = lowered.Slice(at[0], at[1]);
    StereoCapture clickAlone = click.Slice(at[0], at[1]);
    const double clickDb = MixDb({{1, &clickAlone}});
    EXPECT_GT(clickDb, -60) << "no click was heard";
    EXPECT_LT(MixDb({{1, &momentLowered}, {-1, &moment}, {0.75, &clickAlone}}), clickDb - 30);
}

}  // namespace
}  // namespace nw::test
