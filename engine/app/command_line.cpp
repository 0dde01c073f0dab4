#include "engine/app/command_line.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace nw {

namespace {

// "1280x720" -> 1280, 720.
bool ParseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

void PrintUsage() {
    std::printf(
        "usage: nightwood [options]\n"
        "  --headless         no window or sound; fixed frame step; repeatable runs\n"
        "  --seed N           seed of the random source (headless default 0)\n"
        "  --step SECONDS     frame step of headless runs (default 1/60)\n"
        "  --scene NAME       start in this build-list scene instead of scene 0\n"
        "  --frames N         run N frames, then quit\n"
        "  --frame-report     at the end, print the median and 99th-percentile frame cost, the\n"
        "                     medians of update, drawing and waiting, the antagonists alive and\n"
        "                     the peak memory on one line\n"
        "  --start-report     at the end of each scene's first frame, print how long it took\n"
        "                     from the start of its load (and of the process, for the first)\n"
        "  --script FILE      run a script (see docs/scripts.md); exit 0/1/2 as it ends\n"
        "  --check            load every scene and template, report every problem\n"
        "  --list-types       print every component and asset type with its fields (Markdown)\n"
        "  --script-help      print the script commands (Markdown)\n"
        "  --prefs FILE       use this preference file instead of the user's\n"
        "  --fresh-prefs      with --prefs: start from an empty store\n"
        "  --data DIR         the game folder (default: the one built with)\n"
        "  --window WxH       a plain window of that size (default: borderless full screen)\n"
        "  --screenshot FILE.png\n"
        "                     save the window's picture after a frame (also under Xvfb)\n"
        "  --screenshot-frame N\n"
        "                     the frame to save (default: the last one)\n"
        "  --capture-audio FILE.wav\n"
        "                     mix what the player hears into a WAV file (also headless)\n"
        "  --version          print the version\n");
}

bool ParseCommandLine(int argc, char** argv, CommandLine& cl, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nightwood: %s needs %s\n", argv[i], what);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* text, auto& out) {
            std::string_view s = text;
            auto r = std::from_chars(s.data(), s.data() + s.size(), out);
            return r.ec == std::errc() && r.ptr == s.data() + s.size();
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--check") cl.check = true;
        else if (a == "--list-types") cl.listTypes = true;
        else if (a == "--script-help") cl.scriptHelp = true;
        else if (a == "--fresh-prefs") cl.freshPrefs = true;
        else if (a == "--frame-report") cl.frameReport = true;
        else if (a == "--start-report") cl.startReport = true;
        else if (a == "--help" || a == "-h") {
            PrintUsage();
            exitCode = 0;
            return false;
        } else if (a == "--version") {
            std::printf("nightwood %s\n", NW_VERSION);
            exitCode = 0;
            return false;
        } else if (a == "--seed" || a == "--step" || a == "--frames" || a == "--scene" || a == "--script" ||
                   a == "--prefs" || a == "--data" || a == "--capture-audio" || a == "--window" ||
                   a == "--screenshot" || a == "--screenshot-frame") {
            const char* v = next("a value");
            if (!v) {
                exitCode = 2;
                return false;
            }
            bool ok = true;
            if (a == "--seed") ok = number(v, cl.seed), cl.haveSeed = true;
            else if (a == "--step") ok = number(v, cl.step) && cl.step > 0 && cl.step <= 1;
            else if (a == "--frames") ok = number(v, cl.frames) && cl.frames >= 0;
            else if (a == "--scene") cl.scene = v;
            else if (a == "--script") cl.script = v;
            else if (a == "--prefs") cl.prefs = v;
            else if (a == "--data") cl.data = v;
            else if (a == "--capture-audio") cl.captureAudio = v;
            else if (a == "--window") ok = ParseSize(v, cl.windowWidth, cl.windowHeight), cl.windowed = true;
            else if (a == "--screenshot") cl.screenshot = v;
            else if (a == "--screenshot-frame") ok = number(v, cl.screenshotFrame) && cl.screenshotFrame >= 1;
            if (!ok) {
                std::fprintf(stderr, "nightwood: bad value for %.*s: %s\n", static_cast<int>(a.size()), a.data(), v);
                exitCode = 2;
                return false;
            }
        } else {
            std::fprintf(stderr, "nightwood: unknown option %s (try --help)\n", argv[i]);
            exitCode = 2;
            return false;
        }
    }
    if (!cl.screenshot.empty() && cl.headless) {
        std::fprintf(stderr, "nightwood: --screenshot needs a window (leave out --headless; Xvfb will do)\n");
        exitCode = 2;
        return false;
    }
    if (cl.freshPrefs && cl.prefs.empty()) {
        std::fprintf(stderr, "nightwood: --fresh-prefs only goes with --prefs FILE\n");
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace nw
