/*
 * Turns the program's arguments into a CommandLine, or into an exit code when the run should stop
 * before it starts. ParseCommandLine reads the options from left to right and stops at the first
 * bad one. Once all are read, CheckPaths and CheckCombination judge them together, so the order in
 * which options were given does not matter to those checks. Errors go to stderr with exit code 2.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace nw {

namespace {

// "1280x720" -> 1280, 720.
bool ParseSize(std::string_view s, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" fails: the second number stops at the next x, short
    // of the end.
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    // Both numbers must use up their whole part: "1280x" fails on an empty height and "1280x720p"
    // on the leftover p. The lower bound is needed because from_chars accepts a minus sign. On
    // failure w and h may already have been overwritten.
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Files the run writes must not be folders, and their folder must be one; the script must be
// a file. Said here, before anything runs, rather than as a failure at the end.
bool CheckPaths(const CommandLine& cl) {
    namespace fs = std::filesystem;
    // The entries refer to the strings inside cl rather than copying them, which is fine as the
    // table does not outlive the call.
    const struct {
        const char* option;
        const std::string& path;
        bool written;
    } paths[] = {{"--prefs", cl.prefs, true},
                 {"--capture-audio", cl.captureAudio, true},
                 {"--screenshot", cl.screenshot, true},
                 {"--script", cl.script, false}};
    for (const auto& p : paths) {
        // An empty path means the option was not given, as the parser refuses empty values.
        if (p.path.empty()) continue;
        std::error_code ec;
        // The error_code overload reports trouble without throwing, and a path that does not exist
        // yet counts as no folder, so a new output file passes.
        if (fs::is_directory(p.path, ec)) {
            std::fprintf(stderr, "nightwood: %s %s is a folder, not a file\n", p.option, p.path.c_str());
            return false;
        }
        // For "shots/a.png" this is "shots"; for a bare "a.png" it is empty, meaning the current
        // folder, and the test below lets it through.
        const fs::path folder = fs::path(p.path).parent_path();
        // The store makes its own folders; other outputs need theirs.
        if (p.written && std::string_view(p.option) != "--prefs" && !folder.empty() && !fs::is_directory(folder, ec)) {
            std::fprintf(stderr, "nightwood: %s %s: the folder %s does not exist\n", p.option, p.path.c_str(),
                         folder.c_str());
            return false;
        }
    }
    return true;
}

// Options that each parse but together would run something other than what was asked.
bool CheckCombination(const CommandLine& cl) {
    // The parser accepts no negative --frames, so a negative count means the option was not given;
    // --frames 0 does count as an end. The check and listing modes are exempt.
    if (cl.headless && cl.frames < 0 && cl.script.empty() && !cl.check && !cl.listTypes && !cl.scriptHelp) {
        // Nothing reads keys in a headless run: without an end it would idle at full speed forever.
        std::fprintf(stderr, "nightwood: a --headless run needs --frames N or --script FILE to end\n");
        return false;
    }
    if (!cl.screenshot.empty() && cl.headless) {
        std::fprintf(stderr, "nightwood: --screenshot needs a window (leave out --headless; Xvfb will do)\n");
        return false;
    }
    // Without a named file, starting empty would concern the user's own preferences.
    if (cl.freshPrefs && cl.prefs.empty()) {
        std::fprintf(stderr, "nightwood: --fresh-prefs only goes with --prefs FILE\n");
        return false;
    }
    return true;
}

}  // namespace

// Prints to stdout, unlike the error messages, so the help can be piped. The text is written by
// hand: an option added to the parser has to be added here too.
void PrintUsage() {
    std::printf(
        "usage: nightwood [options]\n"
        "  --headless         no window or sound; fixed frame step; repeatable runs\n"
        "  --seed N           seed of the random source (headless default 0)\n"
        "  --step SECONDS     frame step of headless runs (default 1/60)\n"
        "  --scene NAME       start in this build-list scene instead of scene 0\n"
        "  --frames N         run N frames, then quit (a --headless run needs it or --script)\n"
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

// Returns true when the run should go ahead, leaving exitCode untouched. On false, exitCode is 0
// after --help or --version and 2 after an error, and cl may be only partly filled.
bool ParseCommandLine(int argc, char** argv, CommandLine& cl, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument whatever it looks like, so "--scene --check" names a scene
        // "--check". It moves i on to the value, which is why the empty-value message below finds
        // the option at argv[i - 1]; when nothing follows, i stays put.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nightwood: %s needs %s\n", argv[i], what);
                return nullptr;
            }
            return argv[++i];
        };
        // The type of `out` selects the from_chars overload. The whole text must be a number:
        // "12abc" stores 12 but returns false, and a value too large for the type fails as well.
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
            // Acts as soon as it is reached: a bad option before it has already ended the parse,
            // and later ones are not read.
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
            // An option that takes a value must stand both in the list above and in the chain
            // below; with no branch there, ok would stay true and the value would be dropped
            // silently.
            const char* v = next("a value");
            if (!v) {
                exitCode = 2;
                return false;
            }
            if (*v == '\0') {
                // An empty file name would quietly mean the default one (the player's own store).
                std::fprintf(stderr, "nightwood: %s needs a value, not an empty one\n", argv[i - 1]);
                exitCode = 2;
                return false;
            }
            bool ok = true;
            // Assignment binds tighter than the comma, so ok keeps the result of number() and
            // haveSeed is set either way; a bad seed still ends the parse below. The range tests
            // run only after a successful parse: --step takes values above 0 and up to 1, so 0 and
            // "nan" are both refused.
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
    // Runs only after every option is read, so --fresh-prefs may come before its --prefs. A path
    // problem skips the combination test, so just one message is printed.
    if (!CheckPaths(cl) || !CheckCombination(cl)) {
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace nw
