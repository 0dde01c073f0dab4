// `nightwood --frame-report`: the real game prints one report line at the end of a run, for any
// scene, plain or scripted, naming the scene it ended in and counting the antagonists alive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class FrameReportOption : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("nw_frame_report_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The run's standard output; `status` takes its exit status.
    std::string Run(const std::string& args, int& status) {
        std::string cmd = std::string("'") + NW_BINARY + "' --headless --seed 1 --prefs '" +
                          (dir / "prefs.txt").string() + "' --fresh-prefs " + args + " 2>/dev/null";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return out;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        status = pclose(p);
        return out;
    }
    // The report lines of `out` for `scene`, with the antagonist count of the last one.
    static int ReportLines(const std::string& out, const std::string& scene, int frames, int& antagonists) {
        const std::regex line("^" + scene + ": " + std::to_string(frames) +
                              R"( frames, median [0-9]+\.[0-9]{2} ms, p99 [0-9]+\.[0-9]{2} ms, update [0-9]+\.[0-9]{2} ms, )"
                              R"(drawing [0-9]+\.[0-9]{2} ms, waiting [0-9]+\.[0-9]{2} ms, ([0-9]+) antagonists? alive, )"
                              R"(peak memory [1-9][0-9]* MB$)");
        int count = 0;
        size_t from = 0;
        while (from < out.size()) {
            size_t end = out.find('\n', from);
            if (end == std::string::npos) end = out.size();
            std::smatch m;
            std::string l = out.substr(from, end - from);
            if (std::regex_match(l, m, line)) {
                ++count;
                antagonists = std::stoi(m[1].str());
            }
            from = end + 1;
        }
        return count;
    }
    fs::path dir;
};

TEST_F(FrameReportOption, APlainRunEndsWithOneLineForItsScene) {
    int status = -1, antagonists = -1;
    std::string out = Run("--scene win --frames 30 --frame-report", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReportLines(out, "win", 30, antagonists), 1) << out;
    EXPECT_EQ(antagonists, 0);
}

TEST_F(FrameReportOption, TheHuntBenchmarkCountsItsAntagonists) {
    int status = -1, antagonists = -1;
    // Two seconds at one figure per 0.2 s.
    std::string out = Run("--scene bench-hunt --frames 120 --frame-report", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(ReportLines(out, "bench-hunt", 120, antagonists), 1) << out;
    EXPECT_GE(antagonists, 8);
    EXPECT_LE(antagonists, 10);
}

TEST_F(FrameReportOption, AScriptedRunReportsTheSceneItEndedIn) {
    fs::path script = dir / "walk.nws";
    std::ofstream(script) << "scene lose\nframes 12\n";
    int status = -1, antagonists = -1;
    std::string out = Run("--frame-report --script '" + script.string() + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReportLines(out, "lose", 12, antagonists), 1) << out;
}

TEST_F(FrameReportOption, WithoutTheOptionNoReportIsPrinted) {
    int status = -1, antagonists = -1;
    std::string out = Run("--scene win --frames 5", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReportLines(out, "win", 5, antagonists), 0) << out;
}

}  // namespace
}  // namespace nw::test
