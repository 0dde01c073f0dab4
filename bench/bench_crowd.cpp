// One crowd update (Detour path following, steering and avoidance for every agent, then the
// objects placed) on a 100 x 100 m field with 40 crates, with 10 and with 100 agents crossing it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "game/game_types.h"
#include "platform/navigation.h"

namespace nw {
namespace {

std::string N(float f) { return std::to_string(f); }

std::string FieldScene(int agents) {
    std::string s = R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "cellSize": 0.25, "tileSize": 64, "maxAgents": 128}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]})";
    // The fixed seed repeats the field from run to run. Crates are drawn before agents, so the
    // runs with 10 and with 100 agents cross the same 40 crates.
    Random::InitState(3);
    for (int i = 0; i < 40; ++i) {
        // The ground box is 1 m thick around y = -0.5, so its top is at 0; a crate 2 m tall
        // centred at y = 1 stands exactly on it.
        s += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + N(Random::Range(-45.0f, 45.0f)) +
             ", 1, " + N(Random::Range(-45.0f, 45.0f)) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
             N(Random::Range(1.0f, 5.0f)) + ", 2, " + N(Random::Range(1.0f, 5.0f)) + "]}]}";
    }
    for (int i = 0; i < agents; ++i) {
        s += R"(, {"name": "Agent)" + std::to_string(i) + R"(", "position": [)" + N(Random::Range(-45.0f, 45.0f)) +
             ", 0, " + N(Random::Range(-45.0f, 45.0f)) + R"(], "components": [{"type": "NavMeshAgent"}]})";
    }
    return s + "]}";
}

void BM_CrowdUpdate(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    // The process id keeps two runs at the same time from sharing a mesh folder, which is deleted
    // after the timed loop.
    std::string cache = std::filesystem::temp_directory_path() / ("nightwood-bench-navmesh-" + std::to_string(::getpid()));
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    Engine engine(o);
    // Physics has to be added first: the navigation module is built with a pointer to its world.
    PhysicsModule& physics = engine.AddModule(std::make_unique<PhysicsModule>(engine.GetLog()));
    NavigationWorld& nav =
        engine.AddModule(std::make_unique<NavigationModule>(engine.GetLog(), &physics.World(), cache)).World();
    std::vector<std::string> problems;
    engine.LoadProject(problems);
    std::string problem;
    if (!engine.LoadSceneFromText("field", FieldScene(count), problem) || !nav.HasMesh()) {
        state.SkipWithError("the field did not load or has no navigation mesh");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    Scene::FindAll(agents);
    int onMesh = 0;
    for (NavMeshAgent* a : agents) onMesh += a->IsOnNavMesh();
    // Seeding again makes the destinations independent of how many numbers the scene text used up,
    // which grows with the agent count.
    Random::InitState(5);
    // Draws up to eight random points and stops at the first that has mesh within 2 m and that the
    // agent accepts. If all eight fail, the agent gets no new destination until a later call.
    auto sendOff = [&](NavMeshAgent& a) {
        Vec3 to;
        for (int tries = 0; tries < 8; ++tries) {
            if (NavMesh::SamplePosition({Random::Range(-45.0f, 45.0f), 0, Random::Range(-45.0f, 45.0f)}, to, 2) &&
                a.SetDestination(to)) {
                return;
            }
        }
    };
    for (NavMeshAgent* a : agents) sendOff(*a);
    nav.Update(1.0f / 60);  // the first paths
    long frame = 0;
    for (auto _ : state) {
        nav.Update(1.0f / 60);
        // Agents that have run out of path get a new destination every 30 updates, half a second
        // of simulated time, so the crowd doesn't come to rest during a long run. The clock is
        // stopped meanwhile, as picking points is not part of a crowd update.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents) {
                if (!a->HasPath()) sendOff(*a);
            }
            state.ResumeTiming();
        }
    }
    state.counters["agents on mesh"] = onMesh;
    // With an error code passed in, a folder that can't be deleted doesn't throw and end the
    // benchmark.
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw

BENCHMARK_MAIN();
