// The core every backend and binding builds on: the world of objects and its lifecycle, the
// clocks, the scheduler, the asset library, the scene loader, the log, and which scene is loaded.
// It knows no service: the engine (engine/app) owns a Core beside the services' states and the
// backends, and runs the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/current.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace nw {

class Core {
public:
    explicit Core(bool echoLog);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // The core the platform functions talk to (the one most recently made and still alive).
    static Core& Current() { return nw::Current<Core>::Require("engine"); }
    static Core* CurrentOrNull() { return nw::Current<Core>::Get(); }

    // Reads project.json, the build list, assets and data. Problems are logged and returned.
    bool LoadProject(const std::string& gameDir, std::vector<std::string>& problems);
    void Reseed(uint64_t seed);

    // ---- scenes ----
    const std::string& SceneName() const { return sceneName_; }
    void SetSceneName(std::string name) { sceneName_ = std::move(name); }
    int BuildIndex() const { return assets_.BuildIndex(sceneName_); }
    // Asks for a build-list scene at the end of this frame; a name not in the list is logged.
    void RequestScene(std::string_view name);
    // The scene asked for since the last call, if any (the request is spent).
    bool TakeSceneRequest(std::string& name);
    void DropSceneRequest() { sceneRequested_ = false; }
    // A copy of a template at a place, live when this returns; nullptr with a log line.
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation);
    // `nightwood --check`: every scene of the build list and every template on disk.
    std::vector<std::string> CheckAll();

    World& GetWorld() { return world_; }
    Clock& GetClock() { return clock_; }
    Log& GetLog() { return log_; }
    AssetLibrary& GetAssets() { return assets_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneLoader& GetLoader() { return loader_; }

private:
    Log log_;
    World world_;
    Clock clock_;
    AssetLibrary assets_;
    Scheduler scheduler_;
    SceneLoader loader_;
    std::string sceneName_;
    std::string requestedScene_;
    bool sceneRequested_ = false;
    nw::Current<Core>::Install installed_{*this};
};

}  // namespace nw
