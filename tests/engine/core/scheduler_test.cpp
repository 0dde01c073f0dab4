// Scheduled calls (by name and by member pointer) and waiting sequences as components use them,
// run by the real frame loop: delays and periods on game time, the pause, real-time waits,
// per-frame polls, and what happens to pending work when its component goes.
#include <string>

#include "platform/reflect.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Counts survive the component, so a call after its destruction would still show.
struct Counts {
    int tick = 0;
    int other = 0;
    int again = 0;
    // Finished waits of both kinds, real-time and polled, add to this one count.
    int waited = 0;
    // Raised inside the wait conditions themselves, so it tells how often a condition was asked
    // and not how often it held.
    int polls = 0;
    int hidden = 0;
    // Starts below zero because 0 is a valid game time for a first call.
    double lastTickTime = -1;
};
Counts g_counts;

// Offers methods for each way of being scheduled: registered ones that can be called by name, one
// that takes an argument, and one left out of Reflect. The methods write to g_counts and not to
// the component, so the tests can read the results after it has been destroyed.
class SchedProbe : public Component {
public:
    // Makes Tick cancel its own schedule from inside the call, while the scheduler is still busy
    // with it.
    bool cancelInTick = false;
    void Tick() {
        ++g_counts.tick;
        g_counts.lastTickTime = Time::GameTime();
        if (cancelInTick) CancelInvoke("Tick");
    }
    void Other() { ++g_counts.other; }
    // Schedules itself again at once: that call belongs to the next frame.
    void Again() {
        ++g_counts.again;
        Invoke("Again", 0);
    }
    // Registered, yet of no use to a call by name, which has no argument to pass; its refusal
    // reads differently from that of an unknown name.
    void WithArgument(float) {}
    // Not registered: only typed calls and the cancel-all reach it.
    void Hidden() { ++g_counts.hidden; }

    // Typed scheduling is the component's own; these let the tests ask for it.
    void TypedTick(float first, float period) { InvokeRepeating<&SchedProbe::Tick>(first, period); }
    void TypedTickOnce(float delay) { Invoke<&SchedProbe::Tick>(delay); }
    void TypedHidden(float first, float period) { InvokeRepeating<&SchedProbe::Hidden>(first, period); }

    // What is registered here is what names can reach. Adding Hidden would defeat the tests that
    // rely on its name being unknown.
    static void Reflect(TypeBuilder<SchedProbe>& t) {
        NW_FIELD(t, cancelInTick);
        NW_METHOD(t, Tick);
        NW_METHOD(t, Other);
        NW_METHOD(t, Again);
        NW_METHOD(t, WithArgument);
    }
};

// Gives each test one probe in a small scene. A test schedules work on it, advances the frames
// with Frames or Seconds, and then reads g_counts and the scheduler's pending totals.
class Scheduling : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<SchedProbe>("SchedProbe");
        EngineTest::SetUp();
        // The counts are global and would otherwise carry over from the test before.
        g_counts = {};
        LoadScene(R"({"objects": [{"name": "P", "components": [{"type": "SchedProbe"}]}]})");
        probe = Get<SchedProbe>("P");
        ASSERT_NE(probe, nullptr);
    }
    Scheduler& Sched() { return engine->GetScheduler(); }
    // Good only until its object is destroyed or another scene is loaded; tests that load again
    // fetch it anew before using it.
    SchedProbe* probe = nullptr;
};

TEST_F(Scheduling, InvokeCallsOnceAfterTheDelay) {
    probe->Invoke("Tick", 0.5f);
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    Seconds(0.45);
    EXPECT_EQ(g_counts.tick, 0);
    Seconds(0.1);
    EXPECT_EQ(g_counts.tick, 1);
    EXPECT_GE(g_counts.lastTickTime, 0.5);
    // Calls run on frames, so the time may lie up to one frame of 1/60 s past the delay; the small
    // extra allows for rounding.
    EXPECT_LT(g_counts.lastTickTime, 0.5 + 1.0 / 60 + 1e-6) << "on the first frame at or after the delay";
    EXPECT_FALSE(probe->IsInvoking("Tick"));
    Seconds(2);
    EXPECT_EQ(g_counts.tick, 1);
    // A call that has run leaves nothing behind in the scheduler.
    EXPECT_EQ(Sched().PendingCalls(), 0u);
}

TEST_F(Scheduling, InvokeRepeatingWaitsTheFirstDelayThenEveryPeriod) {
    struct Case {
        float first, period;
        double seconds;
        int calls;
    } cases[] = {
        {0.5f, 0.25f, 0.45, 0},
        {0.5f, 0.25f, 0.55, 1},
        {0.5f, 0.25f, 2.1, 7},    // 0.5, 0.75, ... 2.0
        {0, 1, 3.5, 4},           // 0, 1, 2, 3
        {1, 0.1f, 1.95, 10},      // 1.0 ... 1.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then every " + std::to_string(c.period));
        // Loading again takes the last case's repeating call away with its component; otherwise
        // its ticks would be added to this case's count.
        LoadScene(R"({"objects": [{"name": "P", "components": [{"type": "SchedProbe"}]}]})");
        probe = Get<SchedProbe>("P");
        ASSERT_NE(probe, nullptr);
        g_counts = {};
        probe->InvokeRepeating("Tick", c.first, c.period);
        Seconds(c.seconds);
        EXPECT_EQ(g_counts.tick, c.calls);
        EXPECT_TRUE(probe->IsInvoking("Tick"));
    }
}

TEST_F(Scheduling, APeriodShorterThanTheFrameCatchesUp) {
    probe->InvokeRepeating("Tick", 0, 0.004f);
    Seconds(1);
    // 1 s / 4 ms: every call happens, several per frame, none lost to the frame rate.
    EXPECT_NEAR(g_counts.tick, 251, 2);
}

TEST_F(Scheduling, ACallScheduledByACallWaitsForTheNextFrame) {
    // With a delay of 0 each call is due at once. If the one it schedules could run in the same
    // frame, that frame would never end; instead three frames give three calls.
    probe->Invoke("Again", 0);
    Frames(3);
    EXPECT_EQ(g_counts.again, 3);
}

TEST_F(Scheduling, CancelInvokeStopsOnlyTheNamedMethod) {
    probe->InvokeRepeating("Tick", 0.1f, 0.1f);
    probe->InvokeRepeating("Other", 0.1f, 0.1f);
    Seconds(0.25);
    // Due at 0.1 and 0.2 s; the third, at 0.3 s, is still ahead.
    EXPECT_EQ(g_counts.tick, 2);
    probe->CancelInvoke("Tick");
    EXPECT_FALSE(probe->IsInvoking("Tick"));
    EXPECT_TRUE(probe->IsInvoking("Other"));
    Seconds(0.5);
    EXPECT_EQ(g_counts.tick, 2);
    // 0.75 s have passed in all, so calls were due at 0.1, 0.2 and so on up to 0.7 s.
    EXPECT_EQ(g_counts.other, 7);
    // Without a name it drops whatever calls this component still has pending.
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking("Other"));
    Seconds(0.5);
    EXPECT_EQ(g_counts.other, 7);
}

TEST_F(Scheduling, ACallMayCancelItself) {
    probe->cancelInTick = true;
    probe->InvokeRepeating("Tick", 0, 0.1f);
    Seconds(1);
    // The first call cancels the repeat, which must not be queued again once the call returns.
    EXPECT_EQ(g_counts.tick, 1);
    EXPECT_FALSE(probe->IsInvoking("Tick"));
}

TEST_F(Scheduling, PauseFreezesGameTimeCallsButNotRealTimeWaits) {
    probe->Invoke("Tick", 0.2f);
    probe->WaitRealtime(0.5f, [] { ++g_counts.waited; });
    Time::SetTimeScale(0);
    Seconds(0.45);
    EXPECT_EQ(g_counts.waited, 0);
    Seconds(0.1);
    EXPECT_EQ(g_counts.waited, 1) << "real time runs on through the pause";
    Seconds(2);
    EXPECT_EQ(g_counts.tick, 0) << "game time stands still";
    EXPECT_EQ(g_counts.waited, 1);
    Time::SetTimeScale(1);
    // The 2.55 s of pause took nothing off the 0.2 s delay: 0.15 s of game time is still too
    // little, and 0.25 s is enough.
    Seconds(0.15);
    EXPECT_EQ(g_counts.tick, 0);
    Seconds(0.1);
    EXPECT_EQ(g_counts.tick, 1);
}

TEST_F(Scheduling, WaitUntilPollsOncePerFrame) {
    // The condition holds on its fifth poll. Eight frames run in all, so a wait that kept polling
    // would show as 8.
    probe->WaitUntil([] { return ++g_counts.polls >= 5; }, [] { ++g_counts.waited; });
    Frames(3);
    EXPECT_EQ(g_counts.polls, 3);
    EXPECT_EQ(g_counts.waited, 0);
    Frames(5);
    EXPECT_EQ(g_counts.polls, 5) << "no more polls once it is done";
    EXPECT_EQ(g_counts.waited, 1);
    EXPECT_EQ(Sched().PendingSequences(), 0u);
}

TEST_F(Scheduling, SequencesChainFromTheirOwnSteps) {
    // The way a component writes "wait, then wait again, then act".
    std::string order;
    // The steps hold order by reference, so they must all have run before the test returns; the
    // last one is done on frame 17, well inside the second below.
    probe->WaitRealtime(0.11f, [&] {
        order += "a" + std::to_string(Time::FrameCount());
        // The value before the increment is compared, so the polls see 0, 1 and 2 and the third
        // one succeeds.
        probe->WaitUntil([&] { return g_counts.polls++ == 2; }, [&] {
            order += " b" + std::to_string(Time::FrameCount());
            probe->WaitRealtime(0.11f, [&] { order += " c" + std::to_string(Time::FrameCount()); });
        });
    });
    Seconds(1);
    // 0.11 s is passed on frame 7; a step started there waits from the next frame on, so the
    // poll is done on its third frame (10) and the last wait ends 0.11 s after that (17).
    EXPECT_EQ(order, "a7 b10 c17");
}

TEST_F(Scheduling, StopSequencesDropsWaitsButNotCalls) {
    probe->WaitRealtime(0.1f, [] { ++g_counts.waited; });
    // Its condition is true from the start, yet nothing may run before the next frame, so stopping
    // the sequences still catches it.
    probe->WaitUntil([] { return true; }, [] { ++g_counts.waited; });
    probe->Invoke("Tick", 0.1f);
    probe->StopSequences();
    Seconds(0.5);
    EXPECT_EQ(g_counts.waited, 0);
    EXPECT_EQ(g_counts.tick, 1);
}

TEST_F(Scheduling, PendingWorkVanishesWithItsComponent) {
    probe->Invoke("Tick", 0.1f);
    probe->InvokeRepeating("Other", 0, 0.05f);
    probe->WaitRealtime(0.1f, [] { ++g_counts.waited; });
    // Far more polls than the test has frames, so this wait is still pending when the component
    // goes.
    probe->WaitUntil([] { return ++g_counts.polls > 1000; }, [] { ++g_counts.waited; });
    Frames(1);
    EXPECT_EQ(g_counts.other, 1);
    EXPECT_EQ(g_counts.polls, 1);
    Scene::Destroy(probe->GetGameObject());
    Frames(1);  // destruction happens at the end of this frame
    // Copied after the frame that destroys the object, because work may still run during that
    // frame, such as a second poll.
    Counts atDestruction = g_counts;
    Seconds(1);
    EXPECT_EQ(Sched().PendingCalls(), 0u);
    EXPECT_EQ(Sched().PendingSequences(), 0u);
    EXPECT_EQ(g_counts.tick, 0);
    EXPECT_EQ(g_counts.other, atDestruction.other);
    EXPECT_EQ(g_counts.polls, atDestruction.polls);
    EXPECT_EQ(g_counts.waited, 0);
}

TEST_F(Scheduling, ADestroyedComponentsScheduleDoesNotPassToTheNextInItsSlot) {
    // The freed handle slot is reused by the next component made; the old schedule must not
    // wake up on the new owner.
    probe->InvokeRepeating("Tick", 0.2f, 0.2f);
    Scene::Destroy(probe->GetGameObject());
    // The slot is freed at the end of this frame, so the scene loaded next can take it. The probe
    // pointer is stale from here on.
    Frames(1);
    LoadScene(R"({"objects": [{"name": "Q", "components": [{"type": "SchedProbe"}]}]})");
    Seconds(1);
    EXPECT_EQ(g_counts.tick, 0);
}

TEST_F(Scheduling, UnregisteredOrArgumentTakingMethodsAreRefusedWithALogLine) {
    probe->Invoke("NoSuchMethod", 0);
    probe->InvokeRepeating("WithArgument", 0, 1);
    // Both are turned down when scheduled, not later when they would be due.
    EXPECT_EQ(Sched().PendingCalls(), 0u);
    EXPECT_FALSE(probe->IsInvoking("NoSuchMethod"));
    EXPECT_TRUE(engine->GetLog().Contains("P:SchedProbe has no method \"NoSuchMethod\""));
    EXPECT_TRUE(engine->GetLog().Contains("P:SchedProbe has no method \"WithArgument\" without argument"));
    Frames(2);
    EXPECT_EQ(g_counts.tick + g_counts.other, 0);
}

TEST_F(Scheduling, TypedAndByNameCallsOfOneMethodAreTheSamePendingCall) {
    enum class Way { ByName, Typed };
    struct Case {
        Way schedule, cancel;
    } cases[] = {
        {Way::ByName, Way::Typed},
        {Way::Typed, Way::ByName},
        {Way::Typed, Way::Typed},
        {Way::ByName, Way::ByName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.schedule == Way::Typed ? "typed" : "by name") + ", cancelled " +
                     (c.cancel == Way::Typed ? "typed" : "by name"));
        // A new component for each pairing, so no schedule from the case before can answer the
        // questions below.
        LoadScene(R"({"objects": [{"name": "P", "components": [{"type": "SchedProbe"}]}]})");
        probe = Get<SchedProbe>("P");
        ASSERT_NE(probe, nullptr);
        g_counts = {};
        if (c.schedule == Way::Typed) probe->TypedTick(0.1f, 0.1f);
        else probe->InvokeRepeating("Tick", 0.1f, 0.1f);
        probe->InvokeRepeating("Other", 0.1f, 0.1f);
        Seconds(0.25);
        EXPECT_EQ(g_counts.tick, 2);
        EXPECT_TRUE(probe->IsInvoking("Tick"));
        EXPECT_TRUE(probe->IsInvoking<&SchedProbe::Tick>());
        // Registered but never scheduled, so the typed question must tell methods apart and not
        // merely see that something is pending.
        EXPECT_FALSE(probe->IsInvoking<&SchedProbe::Again>());

        if (c.cancel == Way::Typed) probe->CancelInvoke<&SchedProbe::Tick>();
        else probe->CancelInvoke("Tick");
        EXPECT_FALSE(probe->IsInvoking("Tick"));
        EXPECT_FALSE(probe->IsInvoking<&SchedProbe::Tick>());
        EXPECT_TRUE(probe->IsInvoking<&SchedProbe::Other>()) << "only the named method stops";
        Seconds(0.5);
        EXPECT_EQ(g_counts.tick, 2);
        EXPECT_EQ(g_counts.other, 7);
    }
}

TEST_F(Scheduling, ATypedCallRunsOnceAfterItsDelayAndMayCancelItselfByName) {
    probe->TypedTickOnce(0.5f);
    Seconds(0.45);
    EXPECT_EQ(g_counts.tick, 0);
    Seconds(0.1);
    EXPECT_EQ(g_counts.tick, 1);
    EXPECT_FALSE(probe->IsInvoking<&SchedProbe::Tick>());

    probe->cancelInTick = true;
    probe->TypedTick(0, 0.1f);
    Seconds(1);
    // One tick from the single call and one from the repeat, which Tick then cancels by name
    // although it was scheduled typed.
    EXPECT_EQ(g_counts.tick, 2);
    EXPECT_EQ(Sched().PendingCalls(), 0u);
}

TEST_F(Scheduling, AnUnregisteredMethodIsReachedOnlyTypedOrByCancellingEverything) {
    probe->TypedHidden(0, 0.1f);
    Seconds(0.25);
    // Calls at 0, 0.1 and 0.2 s.
    EXPECT_EQ(g_counts.hidden, 3);
    EXPECT_TRUE(probe->IsInvoking<&SchedProbe::Hidden>());
    EXPECT_FALSE(probe->IsInvoking("Hidden"));
    probe->CancelInvoke("Hidden");  // no registered method has that name
    EXPECT_TRUE(probe->IsInvoking<&SchedProbe::Hidden>());
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking<&SchedProbe::Hidden>());
    Seconds(0.5);
    EXPECT_EQ(g_counts.hidden, 3);
}

TEST_F(Scheduling, PendingTypedCallsVanishWithTheirComponent) {
    probe->TypedTickOnce(0.1f);
    probe->TypedHidden(0, 0.05f);
    Frames(1);
    EXPECT_EQ(g_counts.hidden, 1);
    Scene::Destroy(probe->GetGameObject());
    Frames(1);  // destruction happens at the end of this frame
    // Taken after the destroying frame, since a call could still have been due within it.
    const int hiddenAtDestruction = g_counts.hidden;
    // The next component in the freed slot must not inherit them either.
    LoadScene(R"({"objects": [{"name": "Q", "components": [{"type": "SchedProbe"}]}]})");
    Seconds(1);
    EXPECT_EQ(Sched().PendingCalls(), 0u);
    EXPECT_EQ(g_counts.tick, 0);
    EXPECT_EQ(g_counts.hidden, hiddenAtDestruction);
}

}  // namespace
}  // namespace nw
