// Headless runs repeat exactly: the real forest played twice from the same seed with the same
// inputs ends in the same state, object for object; another seed gives another run.
#include <cstdint>
#include <string>

#include "engine/app/state_hash.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class Determinism : public EngineTest {
protected:
    Determinism() : EngineTest(NW_GAME_DIR) {}

    // 3000 frames (50 s) of a player running and turning through the forest, with the figure
    // spawned around him; the fingerprint of the state at the end.
    uint64_t PlayForest(uint64_t seed) {
        StartEngine();
        engine->Reseed(seed);
        std::string problem;
        EXPECT_TRUE(engine->LoadSceneNow("forest", problem)) << problem;
        InputState& input = engine->GetInput();
        input.ConnectGamepad("Pad");
        input.SetAxis("Vertical", 1);
        input.SetButton("Run", true);
        for (int frame = 0; frame < 3000; ++frame) {
            // A turn now and then: left for a second, straight, right for a second.
            const int phase = frame % 240;
            input.SetAxis("Mouse X", phase < 60 ? -0.4f : (phase >= 120 && phase < 180 ? 0.4f : 0.0f));
            engine->RunFrame();
        }
        return StateHash(*engine);
    }
};

TEST_F(Determinism, TheSameSeedAndInputsEndInTheSameStateAndAnotherSeedDoesNot) {
    const uint64_t first = PlayForest(7);
    const int objects = engine->GetWorld().ObjectCount();
    const uint64_t again = PlayForest(7);
    EXPECT_EQ(engine->GetWorld().ObjectCount(), objects);
    EXPECT_EQ(first, again);
    EXPECT_NE(PlayForest(8), first);
}

}  // namespace
}  // namespace nw::test
