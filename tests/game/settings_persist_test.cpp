// Every setting survives a restart of the program: one run moves every slider of the settings
// list, a second run on the same store finds each one where it was left and applied.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace nw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRow = "Canvas/Settings/View/Content/";

// Each row, the value the first run slides it to, and what the second run expects of it.
struct Setting {
    const char* row;
    const char* value;
    const char* check;  // a whole line of the second run that checks it took effect
};

const Setting kSettings[] = {
    {"Volume", "0.3", "expect engine.listenerVolume ~= 0.3"},
    {"Sensitivity", "2", "prefs expect float Assembly_Player_Sensitivity 1 ~= 2"},
    {"Prompts", "2", "prefs expect int Assembly_Scheme_Controller 1 == 2"},
    {"Textures", "1", "expect engine.quality.masterTextureLimit == 2"},
    {"Shadows", "4", "expect engine.quality.shadowResolution == 3"},
    {"Filtering", "0", "expect engine.quality.anisotropicFiltering == 0"},
    {"Lights", "3", "expect engine.quality.pixelLightCount == 3"},
    {"Effects", "1", "expect Camera:SunShafts.enabled == true"},
    {"Post", "0", "expect Camera:NoiseAndGrain.enabled == false"},
    {"Draw", "3.5", "expect engine.quality.lodBias ~= 3.5"},
    {"Render", "0.7", "expect engine.quality.resolutionScalingFixedDPIFactor ~= 0.7"},
    {"Resolution", "2", "expect engine.screen.fullScreen == true"},
    {"Interface", "0.2", "expect Canvas:CanvasScaler.matchWidthOrHeight ~= 0.2"},
    {"Frames", "90", "expect engine.targetFrameRate == 90"},
    {"Optimizer", "0", "prefs expect int Assembly_Quality_Auto_Optimizer 1 == 0"},
    {"AmbienceVolume", "0.6", "expect engine.volume.ambience ~= 0.6"},
    {"EffectsVolume", "0.4", "expect engine.volume.effects ~= 0.4"},
    {"InterfaceVolume", "0.2", "expect engine.volume.interface ~= 0.2"},
    {"Mono", "1", "prefs expect int Assembly_Audio_Mono 0 == 1"},
    {"Captions", "1", "prefs expect int Assembly_Audio_Captions 0 == 1"},
    {"Caption Size", "2", "prefs expect int Assembly_Audio_Caption_Size 1 == 2"},
    {"Caption Background", "0", "prefs expect int Assembly_Audio_Caption_Background 1 == 0"},
    {"Invert", "1", "prefs expect int Assembly_Player_Invert_Look 0 == 1"},
    {"DeadZone", "0.35", "prefs expect float Assembly_Player_Look_Dead_Zone 0.2 ~= 0.35"},
    {"FieldOfView", "95", "prefs expect float Assembly_Player_Field_Of_View 60 ~= 95"},
    {"Run", "1", "prefs expect int Assembly_Player_Run_Toggle 0 == 1"},
    {"Vibration", "0", "prefs expect int Assembly_Player_Vibration 1 == 0"},
    {"Flashing", "0", "prefs expect int Assembly_Render_Reduce_Flashing 1 == 0"},
    {"Static", "0.4", "prefs expect float Assembly_Render_Static_Strength 1 ~= 0.4"},
    {"Language", "6", "expect Canvas/Main Menu/Play/Label:Text.text == \"Играть\""},
};

class SettingsAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("nw_settings_persist_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game headless on the test's store; its exit status and what it printed.
    int Run(const std::string& script, bool fresh, std::string& output) {
        const fs::path file = dir / "run.nws";
        std::ofstream(file) << script;
        const std::string cmd = std::string("'") + NW_BINARY + "' --headless --prefs '" + (dir / "prefs.txt").string() +
                                "'" + (fresh ? " --fresh-prefs" : "") + " --script '" + file.string() + "' 2>&1";
        FILE* out = ::popen(cmd.c_str(), "r");
        if (!out) return -1;
        char line[512];
        while (std::fgets(line, sizeof line, out)) output += line;
        return WEXITSTATUS(::pclose(out));
    }
    fs::path dir;
};

TEST_F(SettingsAcrossRuns, EverySliderIsWhereItWasLeftAndApplied) {
    std::string first = "call Menu:MenuStack.Open Canvas/Settings\nframes 2\n";
    for (const Setting& s : kSettings) first += std::string("slide ") + kRow + s.row + " " + s.value + "\n";
    first += "frames 2\n";
    std::string output;
    ASSERT_EQ(Run(first, true, output), 0) << output;

    // The resolution step and the match weight are applied as the title starts; the rest too.
    std::string second = "frames 2\n";
    for (const Setting& s : kSettings) {
        second += std::string(s.check) + "\n";
    }
    second += "call Menu:MenuStack.Open Canvas/Settings\nframes 2\n";
    for (const Setting& s : kSettings) second += std::string("expect ") + kRow + s.row + ":Slider.value ~= " + s.value + "\n";
    second += std::string("expect ") + kRow + "Prompts/Value:Text.text == \"PS\"\n";
    output.clear();
    EXPECT_EQ(Run(second, false, output), 0) << output;
}

}  // namespace
}  // namespace nw::test
