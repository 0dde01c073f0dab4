// The program's command line (see PrintUsage and docs/scripts.md).
#pragma once

#include <cstdint>
#include <string>

namespace nw {

struct CommandLine {
    bool headless = false;
    bool check = false;
    bool listTypes = false;
    bool scriptHelp = false;
    bool freshPrefs = false;
    bool frameReport = false;
    bool startReport = false;
    bool haveSeed = false;
    uint64_t seed = 0;
    double step = 1.0 / 60.0;
    long frames = -1;
    std::string scene;
    std::string script;
    std::string prefs;
    std::string data;  // empty: DefaultDataFolder()
    std::string captureAudio;
    bool windowed = false;  // a plain window instead of borderless full screen
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string screenshot;
    long screenshotFrame = -1;  // -1: the last frame
};

// Fills `cl` from the arguments. False when the program should exit at once with `exitCode`:
// after --help or --version (0), or with a message on standard error for a bad argument (2).
bool ParseCommandLine(int argc, char** argv, CommandLine& cl, int& exitCode);
void PrintUsage();

}  // namespace nw
