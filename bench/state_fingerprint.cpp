// Prints the state fingerprint (StateHash) at the end of two fixed headless runs, so a change
// meant to be only faster can be checked to end in the very same state:
//   forest:     3000 frames of the real forest, seed 7, the player running and turning as in the
//               determinism test;
//   bench-hunt: 3600 frames of the hunt benchmark, seed 7.
//   state_fingerprint [navmesh-cache-folder]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/backends.h"
#include "engine/app/engine.h"
#include "engine/app/state_hash.h"
#include "game/game_types.h"

namespace nw {
namespace {

std::unique_ptr<Engine> Start(const std::string& cache, Simulation& sim) {
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.headless = true;
    o.echoLog = false;
    auto engine = std::make_unique<Engine>(o);
    sim = InstallSimulation(*engine, cache);
    std::vector<std::string> problems;
    if (!engine->LoadProject(problems)) return nullptr;
    return engine;
}

bool Run(const char* scene, int frames, bool forestInputs, const std::string& cache) {
    Simulation sim;
    auto engine = Start(cache, sim);
    if (!engine) return false;
    engine->Reseed(7);
    std::string problem;
    if (!engine->LoadSceneNow(scene, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    InputState& input = engine->GetInput();
    if (forestInputs) {
        input.ConnectGamepad("Pad");
        input.SetAxis("Vertical", 1);
        input.SetButton("Run", true);
    }
    for (int frame = 0; frame < frames; ++frame) {
        if (forestInputs) {
            const int phase = frame % 240;
            input.SetAxis("Mouse X", phase < 60 ? -0.4f : (phase >= 120 && phase < 180 ? 0.4f : 0.0f));
        }
        engine->RunFrame();
    }
    std::printf("%s %d frames seed 7: %016llx (%d objects)\n", scene, frames,
                static_cast<unsigned long long>(StateHash(*engine)), engine->GetWorld().ObjectCount());
    return true;
}

}  // namespace
}  // namespace nw

int main(int argc, char** argv) {
    nw::RegisterGameTypes();
    std::string cache = argc > 1 ? argv[1]
                                 : (std::filesystem::temp_directory_path() /
                                    ("nightwood-fingerprint-" + std::to_string(::getpid()))).string();
    bool ok = nw::Run("forest", 3000, true, cache) && nw::Run("bench-hunt", 3600, false, cache);
    if (argc <= 1) std::filesystem::remove_all(cache);
    return ok ? 0 : 1;
}
