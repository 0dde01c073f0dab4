// The engine: owns the world, clocks, input, preferences, assets, scheduler and log, and runs
// the frame. RunFrame() is the one place where the order of a frame is written down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/input_state.h"
#include "engine/core/log.h"
#include "engine/core/render_settings.h"
#include "engine/core/render_state.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"

namespace nw {

// A backend that takes part in the frame (physics, animation, sound, drawing, devices). Each
// moment is called at its fixed place in RunFrame.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void PollInput(InputState&) {}
    // One fixed physics step of `dt` seconds: update the collision world, deliver triggers.
    virtual void FixedStep(float /*dt*/) {}
    // Every frame right after the components' Update, with the frame's game-time step: what
    // moves objects on its own (navigation agents), so LateUpdate and animation see it.
    virtual void Update(float /*dt*/) {}
    // Animation controllers, then each layer's inverse-kinematics pass.
    virtual void Animate(float /*dt*/) {}
    // Hand the frame's state to the sound and drawing backends.
    virtual void Submit() {}
    // The scene is about to be replaced (objects still exist).
    virtual void BeforeSceneChange() {}
    // A scene has loaded: its objects exist and have run "at creation" and "each time enabled".
    virtual void AfterSceneLoad() {}
    virtual bool WantsQuit() { return false; }
};

struct EngineOptions {
    std::string gameDir;      // the folder with project.json, scenes/, assets/ ...
    std::string prefsPath;    // empty: the preference store stays in memory
    bool headless = true;
    double fixedFrameStep = 1.0 / 60.0;  // the frame step of headless runs
    uint64_t seed = 0;
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the platform functions talk to (the one most recently made).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Reads project.json, the build list, assets and data. Problems are logged and returned.
    bool LoadProject(std::vector<std::string>& problems);

    // ---- scenes ----
    // Loads a build-list scene at once (between frames): the current scene is replaced only if
    // the new one loads; otherwise it stays and `problem` says why.
    bool LoadSceneNow(std::string_view name, std::string& problem);
    // Loads a scene given as JSON text under a name (tests). Not in the build list: index -1
    // unless the name is in it.
    bool LoadSceneFromText(std::string_view name, std::string_view json, std::string& problem);
    bool LoadSceneFromValue(std::string_view name, const std::string& file, const Value& doc,
                            std::string& problem);
    // Asks for a scene change at the end of this frame.
    void RequestScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }
    int BuildIndex() const { return assets_.BuildIndex(sceneName_); }
    // `nightwood --check`: every scene of the build list and every template on disk.
    std::vector<std::string> CheckAll();
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation);

    // ---- the frame ----
    // Runs one frame; in headless runs the real step is the fixed frame step.
    void RunFrame();
    void RunFrame(double realStep);
    void SetFrameStep(double seconds) { options_.fixedFrameStep = seconds; }
    // The real step of the frame being run, known from its first moment (the input step) on.
    double FrameRealStep() const { return frameRealStep_; }
    double FrameStep() const { return options_.fixedFrameStep; }
    void AddModule(std::unique_ptr<EngineModule> module);
    // The first module of that kind, or null (backends that read each other's state).
    template <class T>
    T* FindModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    void Reseed(uint64_t seed);

    // ---- services ----
    World& GetWorld() { return world_; }
    Clock& GetClock() { return clock_; }
    InputState& GetInput() { return input_; }
    PrefStore& GetPrefs() { return prefs_; }
    Log& GetLog() { return log_; }
    AssetLibrary& GetAssets() { return assets_; }
    Scheduler& GetScheduler() { return scheduler_; }
    const EngineOptions& Options() const { return options_; }

    // Application state the platform functions expose.
    float listenerVolume = 1;
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    int targetFrameRate = -1;  // 0 or less: no limit
    RenderSettings renderSettings;

private:
    void ChangeSceneIfRequested();
    void RunAnimatorState(float dt);
    void AdvanceAudioState(float dt);

    EngineOptions options_;
    Log log_;
    World world_;
    Clock clock_;
    InputState input_;
    PrefStore prefs_;
    AssetLibrary assets_;
    Scheduler scheduler_;
    SceneLoader loader_;
    RenderState renderState_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::string sceneName_;
    std::string requestedScene_;
    bool sceneRequested_ = false;
    bool quit_ = false;
    double frameRealStep_ = 0;
    Engine* previous_ = nullptr;
    std::vector<Component*> scratch_;
};

}  // namespace nw
