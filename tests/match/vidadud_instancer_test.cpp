// The spawner: its rhythm on game time, where copies stand and how they are turned, its pause
// behaviour and its guards.
#include "match/vidadud_instancer.h"

#include <string>
#include <string_view>

#include "match/antagonist_scene.h"
#include "platform/time.h"

namespace nw::test {
namespace {

// Runs a VidadudInstancer in an AntagonistWorld scene and checks when copies appear, where they
// stand, how long they last and which settings are refused. Two views are compared: g_spawns
// records the copies made, while Figures() gives those still present, so the two part once copies
// expire or are lost. LoadSpawner builds the scene and Seconds moves time on. The final test needs
// no scene: it puts bare instances to the checks in the type's reflected data.
class Spawner : public AntagonistWorld {
protected:
    // The player far from the spawn point, so nothing is caught; the origin turned 90 degrees.
    void LoadSpawner(const std::string& fields) {
        // The leading comma continues the world's object list. The fields come after a comma too,
        // so they must not be empty or start with one.
        LoadWorld({15, 0, 15}, R"(,
          {"name": "Origin", "position": [-4, 0, 2], "rotation": [0, 90, 0]},
          {"name": "Spawner", "components": [{"type": "VidadudInstancer", "origin": "Origin",
            "vidadud": "zovozevadu", )" + fields + "}]}");
    }
};

TEST_F(Spawner, CopiesEveryTimerSecondsAtOriginPlusUnturnedOffset) {
    LoadSpawner(R"("timer": 3, "offsets": [[2, 0, 0]])");
    Seconds(2.9);
    EXPECT_TRUE(g_spawns.empty()) << "the first copy comes after one whole period";
    // Time is read a tenth of a second either side of the 3 second mark. Later checks fall at 6.1
    // and 9.1 seconds, each just after a copy is due.
    Seconds(0.2);
    ASSERT_EQ(g_spawns.size(), 1u);
    // (2, 0, 0) turned by the origin would land at (-4, 0, 0); it must stay in world axes.
    EXPECT_EQ(g_spawns[0].position, (Vec3{-2, 0, 2}));
    // Compared by angle with a small tolerance, since rounding can shift the quaternion's
    // components slightly.
    EXPECT_LT(Quat::Angle(g_spawns[0].rotation, Quat::Euler(0, 90, 0)), 0.01f) << "turned like the origin";
    EXPECT_EQ(Figures().size(), 1u);
    Seconds(3);
    EXPECT_EQ(g_spawns.size(), 2u);
    Seconds(3);
    EXPECT_EQ(g_spawns.size(), 3u);
    EXPECT_EQ(Figures().size(), 3u) << "no cap while the earlier ones live";
}

TEST_F(Spawner, PauseFreezesTheRhythmAndTheLifetime) {
    // A period of 12 seconds is shorter than a copy's 20 second life, so two copies can overlap.
    LoadSpawner(R"("timer": 12, "offsets": [[0, 0, 0]])");
    Seconds(12.2);
    ASSERT_EQ(Figures().size(), 1u);
    Time::SetTimeScale(0);
    // Sixty seconds would cover five periods and three lifetimes if either clock ran during the
    // pause.
    Seconds(60);
    EXPECT_EQ(Figures().size(), 1u) << "no spawn and no removal while paused";
    Time::SetTimeScale(1);
    Seconds(11.6);  // game time 23.8: the second copy is due at 24
    EXPECT_EQ(Figures().size(), 1u);
    Seconds(0.4);
    EXPECT_EQ(Figures().size(), 2u);
    // The one left is the second copy, made at 24 and due to last until about 44. The third is not
    // due until 36.
    Seconds(8.2);  // game time 32.4: the first copy's 20 s ended at about 32.05
    EXPECT_EQ(Figures().size(), 1u);
}

TEST_F(Spawner, EachOffsetCanComeOutAndNoOther) {
    LoadSpawner(R"("timer": 0.5, "offsets": [[1, 0, 0], [0, 0, 3], [-2, 0, -2]])");
    // A fixed seed makes the picks the same on every run, so the counts below cannot fail by
    // chance.
    engine->Reseed(11);
    // 30 seconds at 0.5 each make 60 copies, and the extra 0.1 lets the last one arrive.
    Seconds(30.1);
    ASSERT_EQ(g_spawns.size(), 60u);
    int seen[3] = {0, 0, 0};
    for (const SpawnRecord& r : g_spawns) {
        // Exact comparison works because these are small whole numbers, which floats add and
        // subtract without rounding.
        Vec3 off = r.position - Vec3{-4, 0, 2};
        if (off == Vec3{1, 0, 0}) ++seen[0];
        else if (off == Vec3{0, 0, 3}) ++seen[1];
        else if (off == Vec3{-2, 0, -2}) ++seen[2];
        else ADD_FAILURE() << "a copy stands at an offset that is not listed";
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0) << "the last entry must be reachable";
}

TEST_F(Spawner, ACopyOffTheMeshIsLostAndTheRhythmGoesOn) {
    // The offset puts each copy at x = -4 + 60 = 56.
    LoadSpawner(R"("timer": 1, "offsets": [[60, 0, 0]])");
    // Copies are due at 1, 2 and 3 seconds, and stopping at 3.5 keeps clear of the fourth.
    Seconds(3.5);
    EXPECT_EQ(g_spawns.size(), 3u) << "every period still makes a copy";
    EXPECT_TRUE(Figures().empty()) << "each one off the mesh is gone by the end of its frame";
}

TEST_F(Spawner, RefusesToRunWithoutAPositiveTimerOrAnyOffset) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    const Case cases[] = {
        {R"("timer": 0, "offsets": [[0, 0, 0]])", "field timer: must be positive"},
        {R"("timer": -2, "offsets": [[0, 0, 0]])", "field timer: must be positive"},
        {R"("timer": 1, "offsets": [])", "field offsets: must hold at least one entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new engine starts with its own log, so the line count belongs to this case alone.
        engine.reset();
        SetUp();
        LoadSpawner(c.fields);
        // With a period of 1 second, three copies would have been due by now.
        Seconds(3);
        EXPECT_TRUE(Figures().empty());
        EXPECT_TRUE(engine->GetLog().Contains(c.logged));
        int lines = 0;
        for (const auto& l : engine->GetLog().Lines()) lines += l.find(c.logged) != std::string::npos;
        EXPECT_EQ(lines, 1) << "logged once, not every period";
    }
}

TEST_F(Spawner, CheckReportsTheAuthoringRules) {
    const TypeInfo* type = Types().Find(std::string_view("VidadudInstancer"));
    ASSERT_NE(type, nullptr);
    // The offsets are a required array: judged by the field itself, not by a rule.
    const FieldInfo* offsets = type->FindField("offsets");
    ASSERT_TRUE(offsets && offsets->isSet);
    struct Case {
        float timer;
        bool withOffset;
        bool timerHolds;
        bool offsetsHold;
    };
    // The last case breaks both conditions at once, so each must be judged on its own. The middle
    // one shows that zero is refused as well as negative values.
    const Case cases[] = {{2, true, true, true}, {0, true, false, true}, {-1, false, false, false}};
    for (const Case& c : cases) {
        VidadudInstancer s;
        s.timer = c.timer;
        if (c.withOffset) s.offsets.push_back({});
        for (const RuleInfo& r : type->rules) {
            SCOPED_TRACE(r.field + " with timer " + std::to_string(c.timer));
            if (r.field == "timer") EXPECT_EQ(r.holds(&s), c.timerHolds);
            else ADD_FAILURE() << "unexpected rule on " << r.field;
        }
        EXPECT_EQ(offsets->isSet(&s), c.offsetsHold) << "with timer " << c.timer;
    }
}

}  // namespace
}  // namespace nw::test
