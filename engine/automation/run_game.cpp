/*
 * Turns a command line into one run of the engine and an exit code. Options are parsed and types
 * registered first; listing the types or checking the project ends the run early. Otherwise the
 * project is loaded, the modules are added and the first scene is loaded, in that order. Script
 * runs and plain runs then share one frame callback, which handles pacing, timing and the
 * screenshot, and one closing step that saves a late picture, prints the report and settles the
 * status.
 */
#include "engine/automation/run_game.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_backend.h"
#include "engine/automation/frame_report.h"
#include "engine/automation/script_runner.h"
#include "engine/automation/type_listing.h"
#include "engine/core/engine.h"
#include "engine/input/input_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"

namespace nw {

namespace {

struct CommandLine {
    bool headless = false;
    bool check = false;
    bool listTypes = false;
    bool freshPrefs = false;
    bool frameReport = false;
    // Tells a seed of 0 that was asked for from no seed at all, which matters in windowed runs,
    // where the default is not 0.
    bool haveSeed = false;
    uint64_t seed = 0;
    double step = 1.0 / 60.0;
    // Negative means no limit. A given 0 is valid and runs no frame at all.
    long frames = -1;
    std::string scene;
    std::string script;
    std::string prefs;
    std::string data = NW_GAME_DIR;
    std::string captureAudio;
    bool windowed = false;  // a plain window instead of borderless full screen
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string screenshot;
    long screenshotFrame = -1;  // -1: the last frame
};

// "1280x720" -> 1280, 720.
bool ParseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    // Each number must fill its side of the x completely, which is why the end pointers are
    // compared as well as the errors. "1280x720" splits at index 4 into 1280 and 720; "1280x"
    // fails on its empty right side, and "1280x720p" because reading stops at the p. The outputs
    // may already be changed when the result is false.
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// The text is also the format string of printf, so a percent sign added to it must be doubled.
// ParseArgs does not read this list; a new option has to be added in both places.
void PrintUsage() {
    std::printf(
        "usage: nightwood [options]\n"
        "  --headless         no window or sound; fixed frame step; repeatable runs\n"
        "  --seed N           seed of the random source (headless default 0)\n"
        "  --step SECONDS     frame step of headless runs (default 1/60)\n"
        "  --scene NAME       start in this build-list scene instead of scene 0\n"
        "  --frames N         run N frames, then quit\n"
        "  --frame-report     at the end, print the median and 99th-percentile frame cost, the\n"
        "                     antagonists alive and the peak memory on one line\n"
        "  --script FILE      run a script (see docs/scripts.md); exit 0/1/2 as it ends\n"
        "  --check            load every scene and template, report every problem\n"
        "  --list-types       print every component and asset type with its fields (Markdown)\n"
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

// False means that the program should end now with exitCode: 0 after help or version, 2 after a
// mistake. When an option is given twice, the later value wins.
bool ParseArgs(int argc, char** argv, CommandLine& cl, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the shared index i on to the value, so the loop does not take that value for an
        // option. On failure i has not moved, and the message can still name the option.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nightwood: %s needs %s\n", argv[i], what);
                return nullptr;
            }
            return argv[++i];
        };
        // One reader for the seed, the step and the frame counts, with the type taken from the
        // field. The whole text must be a number, so "60fps" is refused, and so is "-1" for the
        // unsigned seed.
        auto number = [&](const char* text, auto& out) {
            std::string_view s = text;
            auto r = std::from_chars(s.data(), s.data() + s.size(), out);
            return r.ec == std::errc() && r.ptr == s.data() + s.size();
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--check") cl.check = true;
        else if (a == "--list-types") cl.listTypes = true;
        else if (a == "--fresh-prefs") cl.freshPrefs = true;
        else if (a == "--frame-report") cl.frameReport = true;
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
            // The comma sets haveSeed even when the number is bad, which does no harm because ok
            // then ends the program.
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
    // Options that depend on each other are checked after the loop, so their order on the command
    // line does not matter.
    if (!cl.screenshot.empty() && cl.headless) {
        std::fprintf(stderr, "nightwood: --screenshot needs a window (leave out --headless; Xvfb will do)\n");
        exitCode = 2;
        return false;
    }
    // RunGame deletes the named file for a fresh start. Without a name the user's own store would
    // be in use, so the option is refused instead.
    if (cl.freshPrefs && cl.prefs.empty()) {
        std::fprintf(stderr, "nightwood: --fresh-prefs only goes with --prefs FILE\n");
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace

int RunGame(int argc, char** argv, RegisterTypesFn registerTypes) {
    CommandLine cl;
    int exitCode = 0;
    if (!ParseArgs(argc, argv, cl, exitCode)) return exitCode;
    // The type listing below reads the registry, so the types must be in it before that branch.
    registerTypes();
    if (cl.listTypes) {
        // Defaults are read from fresh instances, which need an engine to exist.
        EngineOptions quiet;
        quiet.echoLog = false;
        Engine listing(quiet);
        std::fputs(ListTypesMarkdown(Types()).c_str(), stdout);
        return 0;
    }

    if (cl.freshPrefs) {
        std::error_code ec;
        // The error code version does not throw, and a file that is not there counts as no error.
        // This has to come before the engine is given the path.
        std::filesystem::remove(cl.prefs, ec);
    }
    EngineOptions options;
    options.gameDir = cl.data;
    options.prefsPath = cl.prefs.empty() ? PrefStore::DefaultPath() : cl.prefs;
    // A check counts as headless too, so the code from here on tests options.headless and not
    // cl.headless.
    options.headless = cl.headless || cl.check;
    options.fixedFrameStep = cl.step;
    // A given seed wins. Without one, headless runs take 0 so that they repeat, and windowed runs
    // take the clock's count so that they differ.
    options.seed = cl.haveSeed ? cl.seed
                 : options.headless ? 0
                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine engine(options);

    std::vector<std::string> problems;
    bool projectOk = engine.LoadProject(problems);
    if (cl.check) {
        // A check does not stop at a project that failed to load: problems from loading and from
        // CheckAll are joined, and the exit code depends on whether the list is empty.
        std::vector<std::string> more = engine.CheckAll();
        problems.insert(problems.end(), more.begin(), more.end());
        for (const auto& p : problems) std::printf("%s\n", p.c_str());
        std::printf("%zu problem%s in %zu scenes\n", problems.size(), problems.size() == 1 ? "" : "s",
                    engine.GetAssets().BuildList().size());
        return problems.empty() ? 0 : 1;
    }
    if (!projectOk) return 1;
    // Modules go in after the project has loaded and before the first scene does, so they are in
    // place when that scene starts.
    engine.AddModule(std::make_unique<PhysicsModule>(engine));
    engine.AddModule(std::make_unique<NavigationModule>(engine, NavMeshCache::DefaultFolder()));
    engine.AddModule(std::make_unique<AnimationModule>(engine));

    // Sound: a capture mixes offline into its file (and then nothing reaches the speakers);
    // windowed runs play on the default device; plain headless runs keep only the sound state.
    if (!cl.captureAudio.empty()) {
        AudioBackendOptions audio;
        audio.output = AudioBackendOptions::Output::Loopback;
        audio.capturePath = cl.captureAudio;
        auto backend = std::make_unique<AudioBackend>(engine, audio);
        // Without its backend a capture would leave no file, so the run ends here with 1.
        if (!backend->Running()) return 1;
        engine.AddModule(std::move(backend));
    } else if (!options.headless) {
        engine.AddModule(std::make_unique<AudioBackend>(engine, AudioBackendOptions{}));
    }

    // Drawing: a window unless headless. Without a display the game runs on without one.
    RenderModule* render = nullptr;
    if (!options.headless) {
        RenderOptions ro;
        ro.width = cl.windowWidth;
        ro.height = cl.windowHeight;
        ro.fullScreen = !cl.windowed;
        auto module = std::make_unique<RenderModule>(engine, ro);
        if (module->Running()) {
            // The plain pointer is taken before the module is moved, since ownership passes to the
            // engine. It stays null without a window, so each later use tests it first.
            render = module.get();
            engine.AddModule(std::move(module));
        } else if (!cl.screenshot.empty()) {
            return 1;  // the reason is already logged
        }
        // Devices: keyboard, mouse, game controllers and touch; the window's own events (resize,
        // focus, Alt+Enter) go to the drawing backend, or nowhere without a window.
        engine.AddModule(std::make_unique<InputModule>(engine, render, cl.data + "/input/bindings.json"));
    }
    // The frame asked for, or else the last one if --frames gives it. "--frames 300" alone means
    // 300; with neither option the value is -1, and the last frame is not known ahead.
    const long shotFrame = cl.screenshotFrame > 0 ? cl.screenshotFrame : cl.frames;
    bool shotTaken = false;
    // True also covers having nothing to save, so false means only that saving failed. The flag is
    // set before the attempt, so a failed save is not tried again.
    auto saveShot = [&] {
        if (shotTaken || !render || cl.screenshot.empty()) return true;
        shotTaken = true;
        render->KeepFrames(false);
        if (!render->SaveScreenshot(cl.screenshot)) {
            std::fprintf(stderr, "nightwood: %s\n", render->Problem().c_str());
            return false;
        }
        return true;
    };
    // Without a known last frame every picture is kept, and the last one is saved at the end.
    if (render && !cl.screenshot.empty() && shotFrame <= 0) render->KeepFrames(true);

    // Without --scene the first entry of the build list is the start scene.
    std::string first = cl.scene.empty() ? engine.GetAssets().BuildList().front() : cl.scene;
    std::string problem;
    if (!engine.LoadSceneNow(first, problem)) return 1;

    // One frame in the chosen mode: the fixed step headless, real time (held to the target frame
    // rate) otherwise.
    auto last = std::chrono::steady_clock::now();
    FrameReport report;
    if (cl.frameReport && cl.frames > 0) report.Reserve(static_cast<size_t>(cl.frames));
    // The wall time of the frame's own work, without the wait for the frame rate.
    auto timed = [&](auto&& work) {
        // Without --frame-report the work runs directly and the clock is not read.
        if (!cl.frameReport) return work();
        auto start = std::chrono::steady_clock::now();
        work();
        report.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    auto printReport = [&] {
        if (!cl.frameReport) return;
        // The antagonist's tag, which the game's scenes give every copy.
        std::printf("%s\n", report.Line(engine.SceneName(), engine.GetWorld().CountTagged("Zovozevadu"),
                                         FrameReport::PeakMemoryMegabytes()).c_str());
        std::fflush(stdout);
    };
    long framesRun = 0;
    bool shotFailed = false;
    auto runFrameTimed = [&] {
        // Headless frames take no step argument and do not wait, so they run as fast as the
        // machine allows while the game sees the fixed step from the options.
        if (options.headless) {
            timed([&] { engine.RunFrame(); });
            return;
        }
        auto now = std::chrono::steady_clock::now();
        // The target is read again for each frame, so the game can change it while running; 0 or
        // less means no waiting. At 60 a frame lasts about 16.7 ms, so if 10 ms have passed since
        // the last one began, the thread sleeps for about 6.7 ms.
        if (engine.targetFrameRate > 0) {
            auto frameTime = std::chrono::duration<double>(1.0 / engine.targetFrameRate);
            if (now - last < frameTime) std::this_thread::sleep_for(frameTime - (now - last));
            // A sleep may last longer than asked, so the clock is read again. The step is then the
            // true time between two frame starts, which covers the previous frame's work and the
            // wait.
            now = std::chrono::steady_clock::now();
        }
        double step = std::chrono::duration<double>(now - last).count();
        last = now;
        timed([&] { engine.RunFrame(step); });
    };
    auto runFrame = [&] {
        // Counted before the frame runs, so the first frame is number 1, as in --screenshot-frame
        // 1.
        ++framesRun;
        const bool shot = render && !cl.screenshot.empty() && framesRun == shotFrame;
        // Keeping has to be on before the frame is drawn, because the picture is saved only after
        // it. A failed save is remembered for the exit code and does not stop the run.
        if (shot) render->KeepFrames(true);
        runFrameTimed();
        if (shot && !saveShot()) shotFailed = true;
    };
    // Saves the last picture if its frame was not known ahead, then prints the report. A failed
    // screenshot turns status 0 into 1, but a script's own failure is kept: 2 stays 2.
    auto finish = [&](int status) {
        if (!shotTaken && render && !cl.screenshot.empty() && shotFrame <= 0 && !saveShot()) shotFailed = true;
        printReport();
        return shotFailed && status == 0 ? 1 : status;
    };

    if (!cl.script.empty()) {
        // The runner gets runFrame, so frames run by the script are paced, timed and counted like
        // those of a plain run. It is not given the --frames count, which here only sets the
        // screenshot frame and the report's reserve.
        ScriptRunner runner(engine, std::cout, std::cerr, runFrame);
        return finish(runner.RunFile(cl.script));
    }
    // A negative count leaves the quit request as the only way out of the loop; otherwise
    // whichever comes first ends it.
    for (long n = 0; !engine.QuitRequested() && (cl.frames < 0 || n < cl.frames); ++n) runFrame();
    return finish(0);
}

}  // namespace nw
