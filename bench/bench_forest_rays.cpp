// Ray casts against the forest: 2,000 trees (capsules 8 m tall, 0.3 to 0.5 m thick, placed from a
// fixed seed over 300 x 300 m) standing on a 300 x 300 m terrain height field. Rays start at eye
// height: level ones 50 m long (looking through the trees), and ground probes 3 m down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/physics/physics_module.h"
#include "game/game_types.h"
#include "platform/physics.h"

namespace nw {
namespace {

constexpr int kTrees = 2000;
constexpr float kSide = 300;
// 300 intervals of 1 m need 301 points, the last one closing the far edge.
constexpr int kSamples = 301;  // a height sample every metre

// Terrain samples, tree feet and ray origins all take their height from this one formula, so they
// agree without asking the physics world. The result stays within 2.5 m of zero.
float Ground(float x, float z) { return 2 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(x * 0.21f + z * 0.17f); }

std::string N(float f) { return std::to_string(f); }

std::string ForestScene() {
    std::string s = R"({"objects": [{"name": "Terrain", "position": [0, 0, 0], "components": [{"type": "TerrainCollider", "width": )" +
                    N(kSide) + R"(, "depth": )" + N(kSide) + R"(, "resolution": )" + std::to_string(kSamples) +
                    R"(, "heights": [)";
    // Heights are written row by row with x running fastest, so the sample at x = 5, z = 2 has
    // index 2 * 301 + 5 = 607.
    for (int z = 0; z < kSamples; ++z) {
        for (int x = 0; x < kSamples; ++x) {
            if (x || z) s += ",";
            s += N(Ground(static_cast<float>(x), static_cast<float>(z)));
        }
    }
    s += "]}]}";
    Random::InitState(7);
    for (int i = 0; i < kTrees; ++i) {
        // Separate declarators are evaluated left to right, which fixes the order of the draws and
        // so the forest that the seed gives.
        float x = Random::Range(0.0f, kSide), z = Random::Range(0.0f, kSide), r = Random::Range(0.3f, 0.5f);
        // The object sits at ground height and the capsule's centre 4 m above it, so a height of 8
        // puts its lower end at the ground.
        s += R"(, {"name": "Tree)" + std::to_string(i) + R"(", "position": [)" + N(x) + ", " + N(Ground(x, z)) + ", " +
             N(z) + R"(], "components": [{"type": "CapsuleCollider", "center": [0, 4, 0], "height": 8, "radius": )" +
             N(r) + "}]}";
    }
    return s + "]}";
}

struct Ray {
    Vec3 origin, direction;
    float length;
};

class Forest {
public:
    Forest() {
        RegisterGameTypes();
        EngineOptions o;
        o.gameDir = NW_GAME_DIR;
        o.echoLog = false;
        engine = std::make_unique<Engine>(o);
        engine->AddModule(std::make_unique<PhysicsModule>(engine->GetLog()));
        std::vector<std::string> problems;
        engine->LoadProject(problems);
        std::string problem;
        loaded = engine->LoadSceneFromText("forest", ForestScene(), problem);
        // One frame runs here, ahead of any timed loop, so first-frame work isn't charged to the
        // rays or steps.
        engine->RunFrame();
    }
    std::unique_ptr<Engine> engine;
    bool loaded = false;
};

// Built on first use and then shared by the benchmarks below. The library may call a benchmark
// function several times to settle its iteration count, and each call would otherwise load the
// whole forest again.
Forest& TheForest() {
    static Forest forest;
    return forest;
}

// Rays are drawn ahead of the timed loop so that random numbers and sines aren't measured. Origins
// keep 10 m from the terrain's edge. A probe starts 1.7 m up and is 3 m long, so it reaches about
// 1.3 m below the surface.
std::vector<Ray> Rays(bool level) {
    Random::InitState(11);
    std::vector<Ray> rays(4096);
    for (Ray& r : rays) {
        float x = Random::Range(10.0f, kSide - 10), z = Random::Range(10.0f, kSide - 10);
        r.origin = {x, Ground(x, z) + 1.7f, z};
        if (level) {
            float a = Random::Range(0.0f, 2 * kPi);
            // The horizontal part has length 1, so y is the slope: over 50 m a ray sinks by about
            // 5 m at most or climbs by about 2.5 m.
            r.direction = {std::sin(a), Random::Range(-0.1f, 0.05f), std::cos(a)};
            r.length = 50;
        } else {
            r.direction = {0, -1, 0};
            r.length = 3;
        }
    }
    return rays;
}

void Cast(benchmark::State& state, bool level) {
    Forest& forest = TheForest();
    if (!forest.loaded) {
        state.SkipWithError("the forest scene did not load");
        return;
    }
    std::vector<Ray> rays = Rays(level);
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The index wraps after 4096 rays, while i itself goes on counting casts and later serves
        // as the divisor of the hit share.
        const Ray& r = rays[i++ % rays.size()];
        hits += Physics::Raycast(r.origin, r.direction, hit, r.length);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}

void BM_LevelRaysThroughTheForest(benchmark::State& state) { Cast(state, true); }
void BM_GroundProbes(benchmark::State& state) { Cast(state, false); }
BENCHMARK(BM_LevelRaysThroughTheForest);
BENCHMARK(BM_GroundProbes);

// One physics step of the forest with nothing moving: what 2,000 static colliders cost.
void BM_StepOfAStillForest(benchmark::State& state) {
    Forest& forest = TheForest();
    if (!forest.loaded) {
        state.SkipWithError("the forest scene did not load");
        return;
    }
    // The forest is fetched before this, so its engine and physics module exist when the current
    // world is asked for.
    PhysicsWorld* world = PhysicsWorld::Current();
    for (auto _ : state) world->Step();
    state.SetLabel(std::to_string(world->BodiesInWorld()) + " bodies");
}
BENCHMARK(BM_StepOfAStillForest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw

BENCHMARK_MAIN();
