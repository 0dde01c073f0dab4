// TransitionAnimation: the trigger fires at once, the panels swap timerTo later on real time
// (through a pause) or on game time (after it), incoming panel first.
#include "match/transition_animation.h"

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Runs TransitionAnimation on a menu with two panels and checks when the panels swap and in which
// order. A PanelWitness on each panel of PanelScene writes to the shared g_panels list, which
// Start empties after the first frame so that only later events count. ChangueScreen begins a
// transition, and FramesUntilSwapped then steps the engine and counts frames from that point.
std::vector<std::string> g_panels;

// Notes each panel being shown or hidden, in order.
class PanelWitness : public Component {
public:
    void OnEnable() override { g_panels.push_back(GetGameObject().Name() + " shown"); }
    void OnDisable() override { g_panels.push_back(GetGameObject().Name() + " hidden"); }
    static void Reflect(TypeBuilder<PanelWitness>&) {}
};

// Main starts shown and Settings hidden, so a swap reverses both. A timerTo of 1 second is 60
// frames.
std::string PanelScene(bool useRealTime) {
    return std::string(R"({"objects": [
        {"name": "Menu", "components": [
            {"type": "Animator"},
            {"type": "TransitionAnimation", "anim": "Menu", "objectA": "Main", "objectB": "Settings",
             "timerTo": 1, "useRealTime": )") +
           (useRealTime ? "true" : "false") + R"(}]},
        {"name": "Main", "components": [{"type": "PanelWitness"}]},
        {"name": "Settings", "active": false, "components": [{"type": "PanelWitness"}]}
    ]})";
}

class PanelTransition : public EngineTest {
protected:
    void SetUp() override {
        // Comes before the base set-up so that the type name is known by the time a scene uses it.
        Types().RegisterComponent<PanelWitness>("PanelWitness");
        EngineTest::SetUp();
    }
    void Start(bool useRealTime) {
        LoadScene(PanelScene(useRealTime));
        Frames(1);
        // Drops what loading the scene noted, and anything left by an earlier scene, since the
        // list is global.
        g_panels.clear();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(Get<TransitionAnimation>("Menu"), nullptr);
    }
    // Both halves must hold, so the moment when both panels are shown does not count as swapped.
    bool Swapped() { return Object("Settings")->ActiveSelf() && !Object("Main")->ActiveSelf(); }
    // Frames until the panels have swapped, or -1 within `limit`.
    int FramesUntilSwapped(int limit) {
        // Steps before looking, so the lowest answer is 1, even if the panels had swapped before
        // the call.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Swapped()) return i;
        }
        return -1;
    }
};

TEST_F(PanelTransition, FiresTheTriggerAtOnce) {
    // Each pass loads the scene anew, so the trigger count is 1 both times rather than 2.
    for (bool useRealTime : {true, false}) {
        Start(useRealTime);
        Get<TransitionAnimation>("Menu")->ChangueScreen("ToSettings");
        EXPECT_EQ(Get<Animator>("Menu")->TriggerCount("ToSettings"), 1);
        EXPECT_FALSE(Swapped()) << "the swap waits for timerTo";
    }
}

TEST_F(PanelTransition, OnRealTimeSwapsWhilePaused) {
    Start(true);
    Time::SetTimeScale(0);
    Get<TransitionAnimation>("Menu")->ChangueScreen("ToSettings");
    EXPECT_NEAR(FramesUntilSwapped(600), 60, 1);
    // Showing the new panel first means there is no moment with neither panel on screen.
    EXPECT_EQ(g_panels, (std::vector<std::string>{"Settings shown", "Main hidden"}));
}

TEST_F(PanelTransition, OnGameTimeWaitsUntilResumed) {
    Start(false);
    Time::SetTimeScale(0);
    Get<TransitionAnimation>("Menu")->ChangueScreen("ToSettings");
    // The 600 paused frames are ten times the wait, yet none of them count: the full 60 are still
    // needed after resuming.
    EXPECT_EQ(FramesUntilSwapped(600), -1);
    Time::SetTimeScale(1);
    EXPECT_NEAR(FramesUntilSwapped(600), 60, 1);
    EXPECT_EQ(g_panels, (std::vector<std::string>{"Settings shown", "Main hidden"}));
}

TEST_F(PanelTransition, EachStartAddsOneMoreSwap) {
    Start(false);
    auto* t = Get<TransitionAnimation>("Menu");
    t->ChangueScreen("ToSettings");
    Frames(30);
    t->ChangueScreen("ToSettings");
    // The first start is already 30 frames old, so 60 - 30 = 30 remain. The second start then has
    // 30 more to go.
    EXPECT_NEAR(FramesUntilSwapped(600), 30, 1);
    // Put the panels back; the second pending swap still comes, 30 frames later.
    Object("Main")->SetActive(true);
    // Without this reset Swapped would still be true, and the next count would return 1 without
    // showing the second swap.
    Object("Settings")->SetActive(false);
    EXPECT_NEAR(FramesUntilSwapped(600), 30, 1);
    EXPECT_EQ(Get<Animator>("Menu")->TriggerCount("ToSettings"), 2);
}

TEST_F(PanelTransition, WithoutAnAnimatorSaysSoAndStillSwaps) {
    LoadScene(R"({"objects": [
        {"name": "Menu", "components": [
            {"type": "TransitionAnimation", "objectA": "Main", "objectB": "Settings", "timerTo": 0.5}]},
        {"name": "Main"},
        {"name": "Settings", "active": false}
    ]})");
    Frames(1);
    Get<TransitionAnimation>("Menu")->ChangueScreen("ToSettings");
    EXPECT_TRUE(engine->GetLog().Contains("component TransitionAnimation, field anim"));
    // Half a second is 30 frames, so the missing animator does not shorten or cancel the wait.
    EXPECT_NEAR(FramesUntilSwapped(600), 30, 1);
}

}  // namespace
}  // namespace nw::test
