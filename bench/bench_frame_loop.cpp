// The cost of one frame of the core loop with many components: the walk of the per-frame lists,
// the scheduler with repeating calls, and the master volume's scene-wide routing pass.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/engine.h"
#include "game/game_types.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace nw {
namespace {

class Spinner : public Component {
public:
    float angle = 0;
    int ticks = 0;
    // Delay and period are the same for every spinner, so those started in one frame fall due
    // together and the scheduler's load comes in bursts about every 0.1 s.
    void Start() override { InvokeRepeating<&Spinner::Tick>(0.1f, 0.1f); }
    void Update() override { angle += Time::DeltaTime() * 90.0f; }
    void Tick() { ++ticks; }
    static void Reflect(TypeBuilder<Spinner>& t) {
        NW_FIELD(t, angle);
        NW_METHOD(t, Tick);
    }
};

std::string SceneWith(int objects) {
    // The mixer's object comes first, so each later entry can open with a comma and the text stays
    // valid with no spinners at all.
    std::string s = R"({"objects": [{"name": "Mix", "components": [{"type": "MasterVolume", "mixer": "Main/Master"}]})";
    for (int i = 0; i < objects; ++i) {
        // Each object also brings an audio source for the routing pass to find; with playOnAwake
        // off, it isn't set to start playing by itself.
        s += R"(, {"name": "O)" + std::to_string(i) +
             R"(", "components": [{"type": "Spinner"}, {"type": "AudioSource", "playOnAwake": false}]})";
    }
    return s + "]}";
}

void BM_Frame(benchmark::State& state) {
    RegisterGameTypes();
    Types().RegisterComponent<Spinner>("Spinner");
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    engine.LoadProject(problems);
    std::string problem;
    if (!engine.LoadSceneFromText("bench", SceneWith(static_cast<int>(state.range(0))), problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // An untimed frame first, so that work done once after loading stays out of the measured ones.
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.counters["objects"] = static_cast<double>(engine.GetWorld().ObjectCount());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw

BENCHMARK_MAIN();
