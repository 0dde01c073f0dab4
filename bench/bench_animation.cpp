// One animation pass (state machines, clips, forward kinematics and world-space bones) over 1 and
// 100 figures like the antagonists of bench-hunt, each at its own pace; and the same with an IK
// pass on every figure that plants both feet, reaches with a hand and looks at a point, the
// work a foot-placing component asks for. "per_figure" is the cost of one figure;
// "allocations" counts heap allocations per pass after the warm-up (it should read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/app/engine.h"
#include "game/game_types.h"
#include "platform/animation.h"
#include "platform/reflect.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Not inlined: the compiler would otherwise see malloc paired with delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace nw {
namespace {

// Asks for everything the pass can do, every frame.
class BenchIkGoals : public Component {
public:
    void OnAnimatorIK(int) override {
        Animator* a = GetComponent<Animator>();
        for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::RightHand}) {
            a->SetIKPositionWeight(g, 1);
            a->SetIKRotationWeight(g, 1);
            a->SetIKPosition(g, a->GetIKPosition(g) + Vec3{0, 0.05f, 0.02f});
            a->SetIKRotation(g, GetTransform().Rotation());
        }
        a->SetLookAtWeight(1, 0.4f, 0.8f, 0.9f, 0.5f);
        a->SetLookAtPosition(GetTransform().Position() + Vec3{3, 2.4f, -4});
    }
    static void Reflect(TypeBuilder<BenchIkGoals>&) {}
};

std::string Figures(int count, bool ik) {
    std::string s = R"({"objects": [)";
    Random::InitState(5);
    for (int i = 0; i < count; ++i) {
        if (i) s += ", ";
        s += R"({"name": "F)" + std::to_string(i) + R"(", "position": [)" + std::to_string(Random::Range(-50.0f, 50.0f)) +
             ", 0, " + std::to_string(Random::Range(-50.0f, 50.0f)) + R"(], "rotation": [0, )" +
             std::to_string(Random::Range(0.0f, 360.0f)) + R"(, 0], "components": [{"type": "Animator", "avatar": "figure", "speed": )" +
             std::to_string(Random::Range(0.8f, 1.6f)) + (ik ? R"(, "layers": [{"ikPass": true}]}, {"type": "BenchIkGoals"})" : "}") +
             R"(], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "figure"}]}]})";
    }
    return s + "]}";
}

void BM_AnimationPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool ik = state.range(1) != 0;
    RegisterGameTypes();
    if (!Types().Find("BenchIkGoals")) Types().RegisterComponent<BenchIkGoals>("BenchIkGoals");
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    Engine engine(o);
    AnimationModule& module = engine.AddModule(std::make_unique<AnimationModule>(engine.GetWorld(), engine.GetLog()));
    std::vector<std::string> problems;
    engine.LoadProject(problems);
    std::string problem;
    if (!engine.LoadSceneFromText("figures", Figures(count, ik), problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::vector<Animator*> animators;
    Scene::FindAll(animators);
    // Antagonists at every pace from standing to running, a few crouching.
    for (size_t i = 0; i < animators.size(); ++i) {
        animators[i]->SetFloat("Run", static_cast<float>(i % 8) * 0.5f);
        animators[i]->SetBool("isCrouching", i % 10 == 0);
    }
    for (int i = 0; i < 10; ++i) module.Animate(1.0f / 60);  // warm-up: every figure has its slot
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        module.Animate(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["per_figure"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationPass)->ArgNames({"figures", "ik"})->Args({1, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw

BENCHMARK_MAIN();
