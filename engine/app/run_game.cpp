#include "engine/app/run_game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/backends.h"
#include "engine/app/command_line.h"
#include "engine/app/data_folder.h"
#include "engine/app/desktop_session.h"
#include "engine/app/main_loop.h"
#include "engine/app/start_report.h"
#include "engine/app/window_memory.h"
#include "engine/automation/frame_report.h"
#include "engine/automation/script_help.h"
#include "engine/automation/script_runner.h"
#include "engine/automation/type_listing.h"
#include "engine/core/atomic_file.h"
#include "engine/input/bindings_file.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/render/screenshot_module.h"

namespace nw {

namespace {

int ListTypes() {
    // Defaults are read from fresh instances, which need an engine to exist.
    EngineOptions quiet;
    quiet.echoLog = false;
    Engine listing(quiet);
    std::fputs(ListTypesMarkdown(Types()).c_str(), stdout);
    return 0;
}

EngineOptions OptionsFor(const CommandLine& cl) {
    EngineOptions options;
    options.gameDir = cl.data;
    options.prefsPath = cl.prefs.empty() ? PrefStore::DefaultPath() : cl.prefs;
    options.headless = cl.headless || cl.check;
    options.fixedFrameStep = cl.step;
    options.seed = cl.haveSeed ? cl.seed
                 : options.headless ? 0
                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return options;
}

int Check(Engine& engine, std::vector<std::string> problems) {
    std::vector<std::string> more = engine.CheckAll();
    problems.insert(problems.end(), more.begin(), more.end());
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%zu problem%s in %zu scenes\n", problems.size(), problems.size() == 1 ? "" : "s",
                engine.GetAssets().BuildList().size());
    return problems.empty() ? 0 : 1;
}

// What a run shows and plays beyond the simulation, by mode.
struct Outputs {
    AudioBackend* sound = nullptr;
    RenderModule* render = nullptr;
    ScreenshotModule* screenshot = nullptr;
    WindowMode opened;  // the window's mode at the start
};

// Every clip of the library is synthesised in the background, so no later scene's load waits
// for a sound that could be made before. A windowed run starts before its window opens, which
// leaves the cores idle for a good while; a headless one has no such wait, and starts after the
// first scene's load, so that scene's own clips have the cores first.
void AnticipateClips(Engine& engine, AudioBackend* sound) {
    if (!sound) return;
    std::vector<const AudioClip*> clips;
    for (const Asset* a : engine.GetAssets().AllOfType(TypeIdOf<AudioClip>())) {
        clips.push_back(static_cast<const AudioClip*>(a));
    }
    sound->Anticipate(clips);
}

// Sound: a capture mixes offline into its file (and then nothing reaches the speakers);
// windowed runs play on the default device; plain headless runs keep only the sound state.
bool InstallSound(Engine& engine, const CommandLine& cl, Outputs& out) {
    if (!cl.captureAudio.empty()) {
        AudioBackendOptions audio;
        audio.output = AudioBackendOptions::Output::Loopback;
        audio.capturePath = cl.captureAudio;
        auto backend = std::make_unique<AudioBackend>(AudioLinksOf(engine), audio);
        if (!backend->Running()) return false;
        out.sound = &engine.AddModule(std::move(backend));
    } else if (!engine.Options().headless) {
        out.sound = &engine.AddModule(std::make_unique<AudioBackend>(AudioLinksOf(engine), AudioBackendOptions{}));
    }
    if (!engine.Options().headless) AnticipateClips(engine, out.sound);
    return true;
}

// Drawing and devices, unless headless. Without a display the game runs on without a window
// (a screenshot then cannot be taken: the run fails). The window's own events (resize, focus,
// Alt+Enter) go from the devices to the drawing backend, or nowhere without a window.
// The window opens as --window says, else as the player left it last time.
WindowMode OpeningMode(Engine& engine, const CommandLine& cl) {
    if (cl.windowed) return WindowMode{cl.windowWidth, cl.windowHeight, false};
    return RecallWindowMode(engine.GetPrefs(), WindowMode{cl.windowWidth, cl.windowHeight, true});
}

// The icon drawn once at a size window managers show well and scale down from.
constexpr int kWindowIconSize = 64;

bool InstallWindow(Engine& engine, const Simulation& sim, const CommandLine& cl, const GameSetup& game, Outputs& out) {
    if (engine.Options().headless) return true;
    RenderOptions ro;
    const WindowMode mode = OpeningMode(engine, cl);
    ro.width = mode.width;
    ro.height = mode.height;
    ro.fullScreen = mode.fullScreen;
    out.opened = mode;
    if (game.drawIcon) {
        ro.icon = game.drawIcon(kWindowIconSize);
        ro.iconSize = kWindowIconSize;
    }
    auto render = std::make_unique<RenderModule>(RenderLinksOf(engine, sim.animation), ro);
    if (render->Running()) {
        out.render = &engine.AddModule(std::move(render));
    } else if (!cl.screenshot.empty()) {
        return false;  // the reason is already logged
    }
    engine.AddModule(std::make_unique<InputModule>(InputLinksOf(engine, out.render), cl.data + "/input/bindings.json"));
    if (out.render && !cl.screenshot.empty()) {
        const long frame = cl.screenshotFrame > 0 ? cl.screenshotFrame : cl.frames;
        out.screenshot =
            &engine.AddModule(std::make_unique<ScreenshotModule>(*out.render, engine.GetClock(), cl.screenshot, frame));
    }
    return true;
}

void PrintReport(Engine& engine, const FrameReport& report, const GameSetup& game) {
    const int counted = game.countedTag.empty() ? 0 : engine.GetWorld().CountTagged(game.countedTag);
    std::printf("%s\n",
                report.Line(engine.SceneName(), counted, game.countedNoun, FrameReport::PeakMemoryMegabytes()).c_str());
    std::fflush(stdout);
}

// Runs the loaded game to its end: the script's, or the frame count's, or the player's.
int Play(Engine& engine, const CommandLine& cl, const GameSetup& game, const Outputs& out) {
    MainLoop loop(engine, !engine.Options().headless);
    FrameReport report;
    StartReport start(engine, stdout);
    if (cl.startReport) loop.AddObserver(start);
    RenderModule* render = out.render;
    DesktopSession desktop({engine.SceneName(), engine.GetClock(), engine.Render()}, game.matchScenes,
                           [render](bool allowed) { render->AllowScreenSaver(allowed); }, out.opened);
    if (render) loop.AddObserver(desktop);
    if (cl.frameReport) loop.AddObserver(report);
    int status = 0;
    if (!cl.script.empty()) {
        ScriptRunner runner(engine, std::cout, std::cerr, [&loop] { loop.RunFrame(); });
        status = runner.RunFile(cl.script);
    } else {
        loop.Run(cl.frames);
    }
    if (out.screenshot && !out.screenshot->Finish() && status == 0) status = 1;
    // A --window run (a test, a benchmark, a screenshot) leaves the player's own choice alone.
    if (render && !cl.windowed) RememberWindowMode(engine.GetPrefs(), desktop.LastMode());
    if (cl.frameReport) PrintReport(engine, report, game);
    return status;
}

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& game) {
    CommandLine cl;
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, cl, exitCode)) return exitCode;
    if (cl.data.empty()) cl.data = DefaultDataFolder();
    if (cl.scriptHelp) {
        std::fputs(ScriptCommandsMarkdown().c_str(), stdout);
        return 0;
    }
    game.registerTypes();
    if (cl.listTypes) return ListTypes();
    if (cl.freshPrefs) {
        // The file a link names goes, not the link: the store's first write makes it again
        // through the link. Nothing but a regular file is removed.
        // The rebound controls beside the store start afresh with it.
        for (const std::string& path : {cl.prefs, UserBindingsPath(cl.prefs)}) {
            std::string linkError;
            const std::string file = atomic_file::FollowLinks(path, linkError).value_or(path);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        }
    }
    Engine engine(OptionsFor(cl));
    std::vector<std::string> problems;
    const bool projectOk = engine.LoadProject(problems);
    if (cl.check) return Check(engine, problems);
    if (!projectOk) return 1;

    const Simulation sim = InstallSimulation(engine, NavMeshCache::DefaultFolder());
    InstallServices(engine);
    Outputs out;
    if (!InstallSound(engine, cl, out) || !InstallWindow(engine, sim, cl, game, out)) return 1;

    std::string first = cl.scene.empty() ? engine.GetAssets().BuildList().front() : cl.scene;
    std::string problem;
    if (!engine.LoadSceneNow(first, problem)) return 1;
    if (engine.Options().headless) AnticipateClips(engine, out.sound);
    return Play(engine, cl, game, out);
}

}  // namespace nw
