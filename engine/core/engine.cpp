#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/json_value.h"
#include "platform/animation.h"
#include "platform/audio.h"

namespace nw {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // a slow frame does not snowball into more physics
}  // namespace

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      prefs_(options_.prefsPath),
      scheduler_(world_),
      loader_(world_, assets_) {
    previous_ = g_current;
    g_current = this;
    log_.echo = options_.echoLog;
    world_.onComponentFreed = [this](Component& c) { scheduler_.Forget(c.GetHandle()); };
    world_.onError = [this](const std::string& e) { log_.Write(Log::Level::Error, e); };
    scheduler_.onError = [this](const std::string& e) { log_.Write(Log::Level::Error, e); };
    prefs_.SetWarningSink([this](const std::string& w) { log_.Write(Log::Level::Warning, w); });
    prefs_.Load();
    Reseed(options_.seed);
}

Engine::~Engine() {
    modules_.clear();
    // The scheduler is destroyed before the world (it is declared after it); the world's last
    // objects must not report to it on their way out, and nothing is left to schedule anyway.
    world_.onComponentFreed = nullptr;
    if (g_current == this) g_current = previous_;
}

void Engine::Reseed(uint64_t seed) { Random::InitState(seed); }

bool Engine::LoadProject(std::vector<std::string>& problems) {
    size_t before = problems.size();
    bool ok = assets_.LoadProject(options_.gameDir, problems);
    for (size_t i = before; i < problems.size(); ++i) log_.Write(Log::Level::Error, problems[i]);
    clock_.fixedDeltaTime = assets_.FixedDeltaTime();
    return ok;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) { modules_.push_back(std::move(module)); }

// ---- scenes ----

bool Engine::LoadSceneFromValue(std::string_view name, const std::string& file, const Value& doc,
                                std::string& problem) {
    std::vector<GameObject*> roots;
    std::vector<std::string> problems;
    if (!loader_.StageScene(file, doc, roots, problems)) {
        problem = "scene \"" + std::string(name) + "\" was not loaded:";
        for (const auto& p : problems) problem += "\n  " + p;
        log_.Write(Log::Level::Error, problem);
        return false;
    }
    for (auto& m : modules_) m->BeforeSceneChange();
    sceneRequested_ = false;
    world_.DestroyScene();
    sceneName_ = std::string(name);
    world_.Commit(roots);
    for (auto& m : modules_) m->AfterSceneLoad();
    return true;
}

bool Engine::LoadSceneFromText(std::string_view name, std::string_view json, std::string& problem) {
    Value doc;
    std::string error;
    std::string file = "scene \"" + std::string(name) + "\"";
    if (!ParseJson(json, doc, error)) {
        problem = file + ": " + error;
        log_.Write(Log::Level::Error, problem);
        return false;
    }
    return LoadSceneFromValue(name, file, doc, problem);
}

bool Engine::LoadSceneNow(std::string_view name, std::string& problem) {
    if (assets_.BuildIndex(name) < 0) {
        problem = "there is no scene \"" + std::string(name) + "\" in the build list";
        log_.Write(Log::Level::Error, problem);
        return false;
    }
    std::string file = assets_.ScenePath(name);
    Value doc;
    std::string error;
    if (!ParseJsonFile(file, doc, error)) {
        problem = file + ": " + error;
        log_.Write(Log::Level::Error, problem);
        return false;
    }
    return LoadSceneFromValue(name, file, doc, problem);
}

void Engine::RequestScene(std::string_view name) {
    if (assets_.BuildIndex(name) < 0) {
        log_.Write(Log::Level::Error,
                   "LoadScene: there is no scene \"" + std::string(name) + "\" in the build list");
        return;
    }
    requestedScene_ = std::string(name);
    sceneRequested_ = true;
}

void Engine::ChangeSceneIfRequested() {
    if (!sceneRequested_) return;
    sceneRequested_ = false;
    std::string problem;
    LoadSceneNow(requestedScene_, problem);
}

GameObject* Engine::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    // Every Template the engine hands out is a TemplateAsset of its library.
    auto& t = const_cast<TemplateAsset&>(static_cast<const TemplateAsset&>(tmpl));
    std::string problem;
    GameObject* obj = loader_.Instantiate(t, position, rotation, problem);
    if (!obj) log_.Write(Log::Level::Error, "Instantiate: " + problem);
    return obj;
}

std::vector<std::string> Engine::CheckAll() {
    std::vector<std::string> problems;
    for (const auto& scene : assets_.BuildList()) {
        std::string file = assets_.ScenePath(scene);
        Value doc;
        std::string error;
        if (!ParseJsonFile(file, doc, error)) {
            problems.push_back(file + ": " + error);
            continue;
        }
        loader_.CheckScene(file, doc, problems);
    }
    for (const auto& name : assets_.TemplateNamesOnDisk()) {
        std::string error;
        TemplateAsset* t = assets_.FindTemplate(name, error);
        if (!t) {
            problems.push_back(error);
            continue;
        }
        loader_.CheckTemplate(*t, problems);
    }
    // A template is checked once per use and once on its own; say each problem once.
    std::vector<std::string> unique;
    for (auto& p : problems) {
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    }
    return unique;
}

// ---- the frame ----

void Engine::RunFrame() { RunFrame(options_.fixedFrameStep); }

void Engine::RunFrame(double realStep) {
    frameRealStep_ = realStep;
    // 1. Input: devices (or the script, between frames) -> axes, button edges, touches, mouse.
    for (auto& m : modules_) m->PollInput(input_);
    input_.BeginFrame();

    // 2. Clocks: real time runs on; game time advances by the scaled step.
    clock_.BeginFrame(realStep);

    // 3. Fixed physics steps while the accumulated game time allows (none while paused).
    int steps = 0;
    while (clock_.fixedAccumulator >= clock_.fixedDeltaTime) {
        if (steps == kMaxFixedStepsPerFrame) {
            clock_.fixedAccumulator = 0;
            break;
        }
        for (auto& m : modules_) m->FixedStep(clock_.fixedDeltaTime);
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        ++steps;
    }

    // 4. "Before its first frame" for components enabled since the last frame.
    world_.RunStarts();
    // 5. "Every frame".
    world_.RunUpdates();
    // 5b. Modules that move objects by themselves (navigation agents), after the Updates that
    //     steer them and before what reads positions (scheduled calls, animation, LateUpdate).
    for (auto& m : modules_) m->Update(clock_.deltaTime);
    // 6. Scheduled calls that are due, then waiting sequences.
    scheduler_.RunDue(clock_.gameTime, clock_.realtime);
    // 7. Animation: controllers and their rigs, then the inverse-kinematics passes (the module),
    //    then every controller spends its triggers, after the rigs have read them.
    for (auto& m : modules_) m->Animate(clock_.deltaTime);
    RunAnimatorState(clock_.deltaTime);
    // 8. "After every frame's work".
    world_.RunLateUpdates();
    // 9. Sound and drawing.
    AdvanceAudioState(clock_.unscaledDeltaTime);
    renderState_.UpdateVisibility(world_);
    for (auto& m : modules_) m->Submit();
    // 10. End of frame: destructions, then a requested scene change.
    world_.FlushDestroyed();
    ChangeSceneIfRequested();
    world_.CompactLists();
    for (auto& m : modules_) {
        if (m->WantsQuit()) quit_ = true;
    }
}

void Engine::RunAnimatorState(float dt) {
    for (Component* c : world_.ComponentsOfType(TypeIdOf<Animator>())) {
        if (c->IsActiveAndEnabled()) static_cast<Animator*>(c)->Evaluate(dt);
    }
}

void Engine::AdvanceAudioState(float dt) {
    for (Component* c : world_.ComponentsOfType(TypeIdOf<AudioSource>())) {
        if (c->IsActiveAndEnabled()) static_cast<AudioSource*>(c)->AdvancePlayback(dt);
    }
}

}  // namespace nw
