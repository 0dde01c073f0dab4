// The engine: the core (world, clocks, scheduler, assets, loader, log), the states of the
// platform's services (preferences, input, rendering settings, mix, application requests, the
// interface toolkit, HTTP requests, adverts) and the backends, wired together. RunFrame() is the one place where the order of a frame is written.
//
// Each service state has this one owner and is installed for the platform functions (see
// engine/core/current.h); a backend is built with references to just the states it reads and
// writes (engine/app/backends.h wires the program's).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_state.h"
#include "engine/app/app_requests.h"
#include "engine/audio/mix_state.h"
#include "engine/core/core.h"
#include "engine/core/current.h"
#include "engine/core/engine_module.h"
#include "engine/input/input_state.h"
#include "engine/net/http_requests.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/render_settings.h"
#include "engine/render/visibility_pass.h"
#include "engine/ui/ui_system.h"

namespace nw {

struct EngineOptions {
    std::string gameDir;      // the folder with project.json, scenes/, assets/ ...
    std::string prefsPath;    // empty: the preference store stays in memory
    bool headless = true;
    double fixedFrameStep = 1.0 / 60.0;  // the frame step of headless runs
    uint64_t seed = 0;
    bool echoLog = true;
};

// Where the last frame's time went, wall clock: steps 1-8 and 10, and step 9 (sound and drawing).
struct FrameTimes {
    double updateMilliseconds = 0;
    double drawMilliseconds = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the application's platform functions talk to (the one most recently made).
    static Engine& Current() { return nw::Current<Engine>::Require("engine"); }
    static Engine* CurrentOrNull() { return nw::Current<Engine>::Get(); }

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
    void RequestScene(std::string_view name) { core_.RequestScene(name); }
    const std::string& SceneName() const { return core_.SceneName(); }
    int BuildIndex() const { return core_.BuildIndex(); }
    std::vector<std::string> CheckAll() { return core_.CheckAll(); }
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
        return core_.Instantiate(tmpl, position, rotation);
    }

    // ---- the frame ----
    // Runs one frame; in headless runs the real step is the fixed frame step.
    void RunFrame();
    void RunFrame(double realStep);
    void SetFrameStep(double seconds) { options_.fixedFrameStep = seconds; }
    double FrameStep() const { return options_.fixedFrameStep; }
    const FrameTimes& LastFrameTimes() const { return times_; }
    // Shows each backend's last drawn picture that it still holds back (EngineModule::Present).
    void Present() {
        for (auto& m : modules_) m->Present();
    }
    // When the load of the current scene began (before its file was read), and how many frames
    // have ended since it was in place: 1 at the end of its first frame.
    std::chrono::steady_clock::time_point SceneLoadBegan() const { return sceneLoadBegan_; }
    long FramesSinceSceneLoad() const { return framesSinceLoad_; }
    // Adds a backend; its moments run after those of the modules added before it.
    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        T& m = *module;
        modules_.push_back(std::move(module));
        return m;
    }
    void Quit() { app_.quit = true; }
    bool QuitRequested() const { return app_.quit; }
    void Reseed(uint64_t seed) { core_.Reseed(seed); }

    // ---- the core and the services' states ----
    Core& GetCore() { return core_; }
    World& GetWorld() { return core_.GetWorld(); }
    Clock& GetClock() { return core_.GetClock(); }
    Log& GetLog() { return core_.GetLog(); }
    AssetLibrary& GetAssets() { return core_.GetAssets(); }
    Scheduler& GetScheduler() { return core_.GetScheduler(); }
    InputState& GetInput() { return input_; }
    PrefStore& GetPrefs() { return prefs_; }
    RenderSettings& Render() { return render_; }
    MixState& Mix() { return mix_; }
    AppRequests& App() { return app_; }
    UiSystem& Interface() { return ui_; }
    HttpRequests& Http() { return http_; }
    AdsState& Ads() { return ads_; }
    const EngineOptions& Options() const { return options_; }

private:
    void ChangeSceneIfRequested();
    void OpenRequestedAddresses();

    EngineOptions options_;
    Core core_;
    PrefStore prefs_;
    InputState input_;
    RenderSettings render_;
    MixState mix_;
    AppRequests app_;
    UiSystem ui_{core_.GetWorld(), core_.GetLog()};
    HttpRequests http_;
    AdsState ads_;
    VisibilityPass visibility_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    FrameTimes times_;
    std::chrono::steady_clock::time_point sceneLoadBegan_;
    long framesSinceLoad_ = 0;
    nw::Current<Engine>::Install installed_{*this};
    nw::Current<PrefStore>::Install installedPrefs_{prefs_};
    nw::Current<InputState>::Install installedInput_{input_};
    nw::Current<RenderSettings>::Install installedRender_{render_};
    nw::Current<MixState>::Install installedMix_{mix_};
    nw::Current<HttpRequests>::Install installedHttp_{http_};
    nw::Current<AdsState>::Install installedAds_{ads_};
};

}  // namespace nw
