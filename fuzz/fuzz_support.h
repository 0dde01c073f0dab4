// What the fuzz targets share: the game's types registered once, a quiet headless engine on a
// game folder, and a scratch folder of the process's own for inputs that the game reads as files.
// Each target is one LLVMFuzzerTestOneInput over one reader; see README.md.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/engine.h"
#include "game/game_types.h"

namespace nw::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void RegisterTypesOnce() {
    static const bool registered = [] {
        RegisterGameTypes();
        return true;
    }();
    (void)registered;
}

// A headless engine that keeps its store in memory and its log short and quiet, with the game
// folder's project loaded (whatever problems it has).
inline std::unique_ptr<Engine> QuietEngine(const std::string& gameDir) {
    RegisterTypesOnce();
    EngineOptions options;
    options.gameDir = gameDir;
    options.headless = true;
    options.echoLog = false;
    auto engine = std::make_unique<Engine>(options);
    engine->GetLog().keep = 64;
    std::vector<std::string> problems;
    engine->LoadProject(problems);
    return engine;
}

// Ends the scene and everything that survives scene changes, so no input leaves objects behind
// for the next one.
inline void ClearWorld(Engine& engine) {
    World& world = engine.GetWorld();
    const std::vector<GameObject*> roots = world.Roots();
    for (GameObject* root : roots) world.Destroy(*root);
    world.FlushDestroyed();
}

// Puts the states a scene's components or a script write back as a fresh engine has them:
// named axes, buttons and pads, preferences, the application's requests and records, the
// drawing and mix settings, the clocks, the random source. Each input then starts where the first one did, and
// none pays for names and records the earlier ones left (a new engine costs far more).
inline void ResetServices(Engine& engine) {
    const NavigationNames navigation = engine.GetInput().Navigation();
    engine.GetInput() = InputState{};
    engine.GetInput().SetNavigation(navigation);
    engine.GetPrefs() = PrefStore{};
    engine.GetPrefs().SetWarningSink([&engine](const std::string& w) { engine.GetLog().Write(Log::Level::Warning, w); });
    engine.App() = AppRequests{};
    engine.Render() = RenderSettings{};
    engine.Mix() = MixState{};
    const float fixedStep = engine.GetClock().fixedDeltaTime;
    engine.GetClock() = Clock{};
    engine.GetClock().fixedDeltaTime = fixedStep;
    engine.SetFrameStep(1.0 / 60.0);
    engine.Reseed(engine.Options().seed);
}

// A folder of this process's own (in memory where the system offers it), removed at exit.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("nightwood-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        static const std::string keep = dir.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(keep, ec);
        });
        return dir.string();
    }();
    return folder;
}

inline void WriteFile(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace nw::fuzz
