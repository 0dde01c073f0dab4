// `nightwood --screenshot FILE`: the real game in a window on a private Xvfb saves what the
// player sees after the asked frame; the forest at night is dark but not black.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/render/png_reader.h"
#include "support/xvfb_server.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotOption, TheForestAfterAFewFramesIsNotBlack) {
    if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "forest.png").string();
    const std::string cmd = std::string("'") + NW_BINARY + "' --scene forest --frames 6 --window 200x120 --prefs '" +
                            (dir / "prefs.txt").string() + "' --fresh-prefs --screenshot '" + shot + "' >'" +
                            (dir / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "run.log");
    PngImage image;
    std::string why;
    ASSERT_TRUE(ReadPng(shot, image, why)) << why;
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 120);
    double sum = 0;
    int bright = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int l = (image.rgba[i] * 299 + image.rgba[i + 1] * 587 + image.rgba[i + 2] * 114) / 1000;
        sum += l;
        if (l > 60) ++bright;  // the flashlight's pool
    }
    const double mean = sum / static_cast<double>(image.rgba.size() / 4);
    EXPECT_GT(mean, 8.0) << Slurp(dir / "run.log");
    EXPECT_GT(bright, 50) << Slurp(dir / "run.log");
    fs::remove_all(dir);
}

// A picture asked for after the run's last frame cannot exist: the run says so and fails.
TEST(ScreenshotOption, AFramePastTheRunsEndFailsTheRun) {
    if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_shot_late_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "late.png").string();
    const std::string cmd = std::string("'") + NW_BINARY +
                            "' --scene win --frames 3 --screenshot-frame 50 --window 64x48 --prefs '" +
                            (dir / "prefs.txt").string() + "' --fresh-prefs --screenshot '" + shot + "' >'" +
                            (dir / "run.log").string() + "' 2>&1";
    const std::string log = (std::system(cmd.c_str()) == 0) ? "exit 0" : Slurp(dir / "run.log");
    EXPECT_NE(log.find("before the screenshot's frame 50"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(shot));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nw::test
