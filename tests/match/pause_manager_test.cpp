// PauseManager: the time scale it sets, which holds across a scene load.
#include "match/pause_manager.h"

#include <array>
#include <string>
#include <vector>

#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Calls Pause and Unpause on a PauseManager in a one-object scene and reads the result from the
// global time scale, first for sequences of calls and then after a change of scene.
constexpr const char* kPauseScene = R"({"objects": [{"name": "Menu", "components": [{"type": "PauseManager"}]}]})";

class GamePause : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(kPauseScene);
        Frames(1);
        // Belongs to the "Menu" object of this scene, so it must not be used once another scene is
        // loaded.
        pause = Get<PauseManager>("Menu");
        ASSERT_NE(pause, nullptr);
    }
    PauseManager* pause = nullptr;
};

TEST_F(GamePause, SetsTheTimeScale) {
    struct Case { std::vector<std::string> calls; float timeScale; };
    // The last call decides, with no counting of pauses: the fifth case goes from 0.5 to 0, 1 and
    // 0.
    const std::array<Case, 5> cases{{
        {{"Pause"}, 0},
        {{"Pause", "Unpause"}, 1},
        {{"Unpause"}, 1},
        {{"Pause", "Pause"}, 0},
        {{"Pause", "Unpause", "Pause"}, 0},
    }};
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& call : c.calls) trace += call + " ";
        SCOPED_TRACE(trace);
        Time::SetTimeScale(0.5f);  // neither value, so a call that does nothing shows
        for (const auto& call : c.calls) {
            if (call == "Pause") pause->Pause();
            else pause->Unpause();
        }
        EXPECT_EQ(Time::TimeScale(), c.timeScale);
    }
}

TEST_F(GamePause, StaysInForceAcrossASceneLoad) {
    pause->Pause();
    engine->RequestScene("one");
    // The scene change goes through although game time stands still.
    Frames(2);
    ASSERT_EQ(engine->SceneName(), "one");
    EXPECT_EQ(Time::TimeScale(), 0);
}

}  // namespace
}  // namespace nw::test
