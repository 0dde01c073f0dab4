// The command line refuses, before anything runs and with exit status 2, what would quietly do
// something else than asked: an empty file name (an empty --prefs meant the player's own store),
// a folder where a file is written or read, an output in a folder that does not exist, and a
// headless run that nothing could end.
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class CommandLineOptions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("nw_command_line_" + std::to_string(::getpid()));
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "run.nws") << "frames 1\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Parses `args` (after the program's name); the exit status when it says to stop, else -1.
    int Parse(std::vector<std::string> args, std::string& said) {
        args.insert(args.begin(), "nightwood");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        CommandLine cl;
        int exitCode = -1;
        ::testing::internal::CaptureStderr();
        const bool run = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, exitCode);
        said = ::testing::internal::GetCapturedStderr();
        return run ? -1 : exitCode;
    }
    std::string In(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(CommandLineOptions, WhatWouldQuietlyDoSomethingElseIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--prefs", ""}, "--prefs needs a value, not an empty one"},
        {{"--script", ""}, "--script needs a value, not an empty one"},
        {{"--capture-audio", ""}, "--capture-audio needs a value, not an empty one"},
        {{"--data", ""}, "--data needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--prefs", In("folder")}, "--prefs " + In("folder") + " is a folder, not a file"},
        {{"--headless", "--frames", "1", "--capture-audio", In("folder")}, "--capture-audio " + In("folder") + " is a folder"},
        {{"--headless", "--frames", "1", "--capture-audio", In("missing/out.wav")},
         "the folder " + In("missing") + " does not exist"},
        {{"--frames", "1", "--screenshot", In("folder")}, "--screenshot " + In("folder") + " is a folder"},
        {{"--headless", "--script", In("folder")}, "--script " + In("folder") + " is a folder"},
        {{"--headless"}, "a --headless run needs --frames N or --script FILE to end"},
        {{"--headless", "--seed", "7", "--scene", "win"}, "a --headless run needs --frames N or --script FILE to end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string said;
        EXPECT_EQ(Parse(c.args, said), 2);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

TEST_F(CommandLineOptions, RunsThatEndOrArePlayedStillParse) {
    const std::vector<std::string> cases[] = {
        {"--headless", "--frames", "600"},
        {"--headless", "--script", In("run.nws")},
        {"--headless", "--frames", "10", "--capture-audio", In("out.wav"), "--prefs", In("new/prefs.txt")},
        {"--check"},
        {"--scene", "forest", "--window", "1280x720"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        std::string said;
        EXPECT_EQ(Parse(args, said), -1) << said;
    }
}

// The real game: --fresh-prefs on a linked store empties the store the link names and keeps the
// link, and the run's writes go through it.
TEST_F(CommandLineOptions, AFreshLinkedStoreKeepsItsLink) {
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere/prefs.txt") << "int Old 1\n";
    fs::create_symlink("elsewhere/prefs.txt", dir / "prefs.txt");
    std::ofstream(dir / "set.nws") << "prefs set int New 2\n";
    const std::string cmd = std::string("'") + NW_BINARY + "' --headless --prefs '" + In("prefs.txt") +
                            "' --fresh-prefs --script '" + In("set.nws") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.txt"));
    std::ifstream in(dir / "elsewhere/prefs.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Old"), std::string::npos) << text;
    EXPECT_NE(text.find("int New 2"), std::string::npos) << text;
}

}  // namespace
}  // namespace nw::test
