// The real frame loop over a few frames: the order of the moments, a component created mid-frame
// starting on the next frame, destruction at the end of the frame, and the pacing of a real-time
// run's first frames.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/main_loop.h"

#include "platform/reflect.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::vector<std::string> g_trace;

// Records every moment it sees, tagged with its object's name and the frame number.
class Recorder : public Component {
public:
    bool spawnInUpdate = false;   // instantiate "recorder" during the first Update
    bool destroyInUpdate = false; // destroy own object during the first Update
    int updates = 0;

    void Note(const char* what) {
        g_trace.push_back(std::to_string(Time::FrameCount()) + " " + GetGameObject().Name() + " " + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        Invoke("Scheduled", 0);
    }
    void Update() override {
        Note("Update");
        if (updates++ == 0) {
            if (spawnInUpdate) {
                std::string problem;
                TemplateAsset* t = Engine::Current().GetAssets().FindTemplate("recorder", problem);
                ASSERT_NE(t, nullptr) << problem;
                GameObject* child = Scene::Instantiate(*t, {}, {});
                ASSERT_NE(child, nullptr);
            }
            if (destroyInUpdate) Scene::Destroy(GetGameObject());
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Scheduled() { Note("Scheduled"); }

    static void Reflect(TypeBuilder<Recorder>& t) {
        NW_FIELD(t, spawnInUpdate);
        NW_FIELD(t, destroyInUpdate);
        NW_METHOD(t, Scheduled);
    }
};

class FrameLoop : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<Recorder>("Recorder");
        EngineTest::SetUp();
        Value tmpl;
        std::string error;
        ASSERT_TRUE(ParseValue(R"({"name": "Spawned", "components": [{"type": "Recorder"}]})", tmpl, error));
        engine->GetAssets().AddTemplate("recorder", tmpl);
        g_trace.clear();
    }
};

TEST_F(FrameLoop, MomentsRunInFrameOrderAndSpawnsStartNextFrame) {
    LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "spawnInUpdate": true}]}
    ]})");
    // Loading runs "at creation" and "each time enabled" at once, before any frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"0 A Awake", "0 A OnEnable"}));
    g_trace.clear();
    Frames(2);
    std::vector<std::string> expected{
        "1 A Start", "1 A Update",
        // The copy made during A's Update is created at once but waits for the next frame.
        "1 Spawned Awake", "1 Spawned OnEnable",
        "1 A Scheduled", "1 A LateUpdate",
        "2 Spawned Start", "2 A Update", "2 Spawned Update",
        "2 Spawned Scheduled", "2 A LateUpdate", "2 Spawned LateUpdate"};
    EXPECT_EQ(g_trace, expected);
}

TEST_F(FrameLoop, DestructionWaitsForTheEndOfTheFrame) {
    LoadScene(R"({"objects": [
        {"name": "Doomed", "components": [{"type": "Recorder", "destroyInUpdate": true}]},
        {"name": "Other", "components": [{"type": "Recorder"}]}
    ]})");
    Ref<Recorder> doomed = Get<Recorder>("Doomed");
    ASSERT_TRUE(doomed);
    g_trace.clear();
    Frames(1);
    // Destroyed in its Update, it still runs the rest of that frame, then goes.
    std::vector<std::string> expected{
        "1 Doomed Start", "1 Other Start", "1 Doomed Update", "1 Other Update",
        "1 Doomed Scheduled", "1 Other Scheduled", "1 Doomed LateUpdate", "1 Other LateUpdate",
        "1 Doomed OnDisable", "1 Doomed OnDestroy"};
    EXPECT_EQ(g_trace, expected);
    EXPECT_FALSE(doomed) << "a reference to a destroyed component reads as empty";
    EXPECT_EQ(Object("Doomed"), nullptr);
    g_trace.clear();
    Frames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"2 Other Update", "2 Other LateUpdate"}));
}

TEST_F(FrameLoop, SceneChangeReplacesObjectsAtTheEndOfTheFrame) {
    LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})", "zero");
    Frames(1);
    g_trace.clear();
    engine->RequestScene("one");
    Frames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"2 A Update", "2 A LateUpdate", "2 A OnDisable", "2 A OnDestroy"}));
    EXPECT_EQ(engine->SceneName(), "one");
    EXPECT_EQ(engine->BuildIndex(), 1);
    EXPECT_NE(Object("Marker"), nullptr);
    EXPECT_EQ(Object("A"), nullptr);
}

// A real-time run shows its first frame at once (the start waits for no pace); the frames after
// it keep the target's period.
TEST_F(FrameLoop, ARealTimeRunsFirstFrameIsNotHeldBackAndTheNextIs) {
    LoadScene(R"({"objects": []})");
    engine->App().targetFrameRate = 10;
    MainLoop loop(*engine, true);
    loop.RunFrame();
    EXPECT_EQ(loop.LastCost().waitMilliseconds, 0);
    loop.RunFrame();
    EXPECT_GT(loop.LastCost().waitMilliseconds, 0);
}

// A drawing backend that holds each picture back until it is shown: the loop must show it before
// it sleeps for the target rate, and only then.
class HeldPictures : public EngineModule {
public:
    explicit HeldPictures(int drawMilliseconds) : drawMilliseconds_(drawMilliseconds) {}
    void Submit() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(drawMilliseconds_));
        g_trace.push_back("draw");
    }
    void Present() override { g_trace.push_back("show"); }

private:
    int drawMilliseconds_;
};

TEST_F(FrameLoop, TheLastPictureIsShownBeforeTheLoopSleepsAndNotOtherwise) {
    struct Case {
        const char* name;
        bool realTime;
        int rate;
        int drawMilliseconds;
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases{
        {"early frames at 10 fps", true, 10, 0, {"draw", "show", "draw", "show", "draw"}},
        // Frames longer than the period never sleep: the backend shows each at its next Submit.
        {"late frames at 10 fps", true, 10, 120, {"draw", "draw", "draw"}},
        {"no target rate", true, 0, 0, {"draw", "draw", "draw"}},
        {"headless", false, 10, 0, {"draw", "draw", "draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        LoadScene(R"({"objects": []})");
        engine->AddModule(std::make_unique<HeldPictures>(c.drawMilliseconds));
        engine->App().targetFrameRate = c.rate;
        g_trace.clear();
        MainLoop loop(*engine, c.realTime);
        for (int i = 0; i < 3; ++i) loop.RunFrame();
        EXPECT_EQ(g_trace, c.trace);
    }
}

}  // namespace
}  // namespace nw::test
