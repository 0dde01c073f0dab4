#include "engine/app/engine.h"

#include <chrono>

#include "engine/animation/animator_evaluation.h"
#include "engine/app/url_opener.h"
#include "engine/audio/audio_playback.h"
#include "engine/core/json_value.h"
#include "engine/input/bindings_file.h"

namespace nw {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // a slow frame does not snowball into more physics

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the interface reads of this frame's input: the pointers and the named navigation.
UiFrameInput InterfaceInput(const InputState& input, const Clock& clock) {
    UiFrameInput in;
    in.pointers.mouse = input.Mouse();
    for (int b = 0; b < InputState::kMouseButtons; ++b) in.pointers.mouseHeld[static_cast<size_t>(b)] = input.MouseButton(b);
    in.pointers.scroll = input.ScrollDelta();
    in.pointers.touches = input.Touches();
    const NavigationNames& nav = input.Navigation();
    in.navigation.x = input.Axis(nav.horizontal);
    in.navigation.y = input.Axis(nav.vertical);
    in.navigation.submitDown = input.ButtonDown(nav.submit);
    in.navigation.cancelDown = input.ButtonDown(nav.cancel);
    const double step = clock.frameRealStep < clock.maximumDeltaTime ? clock.frameRealStep : clock.maximumDeltaTime;
    in.navigation.realStep = static_cast<float>(step);
    return in;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), core_(options_.echoLog), prefs_(options_.prefsPath) {
    prefs_.SetWarningSink([this](const std::string& w) { GetLog().Write(Log::Level::Warning, w); });
    prefs_.Load();
    // The player's rebound controls live beside the store and follow it (--prefs).
    input_.Bindings().UsePlayerFile(UserBindingsPath(options_.prefsPath), GetLog());
    core_.Reseed(options_.seed);
}

Engine::~Engine() {
    // Backends go first, while the world they mirror and the states they read still exist.
    modules_.clear();
}

bool Engine::LoadProject(std::vector<std::string>& problems) {
    return core_.LoadProject(options_.gameDir, problems);
}

// ---- scenes ----

bool Engine::LoadSceneFromValue(std::string_view name, const std::string& file, const Value& doc,
                                std::string& problem) {
    std::vector<GameObject*> roots;
    std::vector<std::string> problems;
    if (!core_.GetLoader().StageScene(file, doc, roots, problems)) {
        problem = "scene \"" + std::string(name) + "\" was not loaded:";
        for (const auto& p : problems) problem += "\n  " + p;
        GetLog().Write(Log::Level::Error, problem);
        return false;
    }
    for (auto& m : modules_) m->BeforeSceneChange();
    core_.DropSceneRequest();
    GetWorld().DestroyScene();
    core_.SetSceneName(std::string(name));
    GetWorld().Commit(roots);
    ui_.SceneLoaded();
    for (auto& m : modules_) m->AfterSceneLoad();
    framesSinceLoad_ = 0;
    return true;
}

bool Engine::LoadSceneFromText(std::string_view name, std::string_view json, std::string& problem) {
    Value doc;
    std::string error;
    std::string file = "scene \"" + std::string(name) + "\"";
    if (!ParseJson(json, doc, error)) {
        problem = file + ": " + error;
        GetLog().Write(Log::Level::Error, problem);
        return false;
    }
    return LoadSceneFromValue(name, file, doc, problem);
}

bool Engine::LoadSceneNow(std::string_view name, std::string& problem) {
    sceneLoadBegan_ = std::chrono::steady_clock::now();
    AssetLibrary& assets = GetAssets();
    if (assets.BuildIndex(name) < 0) {
        problem = "there is no scene \"" + std::string(name) + "\" in the build list";
        GetLog().Write(Log::Level::Error, problem);
        return false;
    }
    std::string file = assets.ScenePath(name);
    Value doc;
    std::string error;
    if (!ParseJsonFile(file, doc, error)) {
        problem = file + ": " + error;
        GetLog().Write(Log::Level::Error, problem);
        return false;
    }
    return LoadSceneFromValue(name, file, doc, problem);
}

void Engine::ChangeSceneIfRequested() {
    std::string name;
    if (!core_.TakeSceneRequest(name)) return;
    std::string problem;
    LoadSceneNow(name, problem);
}

void Engine::OpenRequestedAddresses() {
    // Headless runs only record the requests (AppRequests::openedUrls).
    if (!options_.headless) {
        for (const std::string& url : app_.addressesToOpen) OpenInBrowser(url, GetLog());
    }
    app_.addressesToOpen.clear();
}

// ---- the frame ----

void Engine::RunFrame() { RunFrame(options_.fixedFrameStep); }

void Engine::RunFrame(double realStep) {
    const auto start = std::chrono::steady_clock::now();
    World& world = GetWorld();
    Clock& clock = GetClock();
    clock.frameRealStep = realStep;
    // 1. Input: devices (or the script, between frames) -> axes, button edges, touches, mouse.
    //    Devices also take the rumbles asked for since the last frame; untaken ones are dropped.
    //    Then the interface's pointer events, navigation, submit and cancel.
    for (auto& m : modules_) m->PollInput();
    app_.pendingRumbles = 0;
    input_.BeginFrame();
    ui_.HandleInput(InterfaceInput(input_, clock), render_.width, render_.height);

    // 2. Clocks: real time runs on; game time advances by the scaled step.
    clock.BeginFrame(realStep);

    // 3. Fixed physics steps while the accumulated game time allows (none while paused).
    int steps = 0;
    while (clock.fixedAccumulator >= clock.fixedDeltaTime) {
        if (steps == kMaxFixedStepsPerFrame) {
            clock.fixedAccumulator = 0;
            break;
        }
        for (auto& m : modules_) m->FixedStep(clock.fixedDeltaTime);
        clock.fixedAccumulator -= clock.fixedDeltaTime;
        ++steps;
    }

    // 4. "Before its first frame" for components enabled since the last frame.
    world.RunStarts();
    // 5. "Every frame".
    world.RunUpdates();
    // 5b. Modules that move objects by themselves (navigation agents), after the Updates that
    //     steer them and before what reads positions (scheduled calls, animation, LateUpdate).
    for (auto& m : modules_) m->Update(clock.deltaTime);
    // 6. Scheduled calls that are due, then waiting sequences.
    GetScheduler().RunDue(clock.gameTime, clock.realtime);
    // 7. Animation: controllers and their rigs, then the inverse-kinematics passes (the module),
    //    then every controller spends its triggers, after the rigs have read them.
    for (auto& m : modules_) m->Animate(clock.deltaTime);
    EvaluateAnimators(world, clock.deltaTime);
    // 8. "After every frame's work".
    world.RunLateUpdates();

    // 9. Sound and drawing: playback advances on real time, renderers learn whether a camera
    //    sees them, the interface is laid out at the window's size, then the backends present
    //    the frame.
    const auto draw = std::chrono::steady_clock::now();
    AdvanceAudioPlayback(world, clock.unscaledDeltaTime);
    visibility_.Update(world);
    ui_.LayOut(render_.width, render_.height);
    for (auto& m : modules_) m->Submit();
    times_.drawMilliseconds = MillisecondsSince(draw);

    // 10. End of frame: addresses to open, destructions, then a requested scene change.
    OpenRequestedAddresses();
    world.FlushDestroyed();
    ++framesSinceLoad_;
    ChangeSceneIfRequested();
    world.CompactLists();
    times_.updateMilliseconds = MillisecondsSince(start) - times_.drawMilliseconds;
}

}  // namespace nw
