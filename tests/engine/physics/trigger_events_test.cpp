// Trigger volumes over real physics steps: enter, stay and exit on both objects, moves in and
// out within one step, and the exits owed when a collider leaves the world inside a volume,
// including handlers that destroy or deactivate things while events are being delivered.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/reflect.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::vector<std::string> g_events;

// Records "Receiver Kind Other" for every trigger event; optionally acts on one.
class TriggerProbe : public Component {
public:
    std::string destroyOnEnter;     // path of an object to destroy on its first enter
    std::string deactivateOnEnter;  // path of an object to deactivate on its first enter

    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (GameObject* o = destroyOnEnter.empty() ? nullptr : Scene::Find(destroyOnEnter)) {
            Scene::Destroy(*o);
            destroyOnEnter.clear();
        }
        if (GameObject* o = deactivateOnEnter.empty() ? nullptr : Scene::Find(deactivateOnEnter)) {
            o->SetActive(false);
            deactivateOnEnter.clear();
        }
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void Note(const char* kind, Collider& other) {
        g_events.push_back(GetGameObject().Name() + " " + kind + " " + other.GetGameObject().Name());
    }
    static void Reflect(TypeBuilder<TriggerProbe>& t) {
        NW_FIELD(t, destroyOnEnter);
        NW_FIELD(t, deactivateOnEnter);
    }
};

class TriggerEvents : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<TriggerProbe>("TriggerProbe");
        EngineTest::SetUp();
        engine->SetFrameStep(engine->GetClock().fixedDeltaTime);  // one physics step per frame
        g_events.clear();
    }
    // A trigger volume "Zone" (2 m box at the origin) and a 1 m box "Crate" at `crateX`.
    void Load(float crateX, const std::string& zoneProbe = R"({"type": "TriggerProbe"})",
              const std::string& crateExtra = "") {
        LoadScene(R"({"objects": [
            {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, )" +
                  zoneProbe + R"(]},
            {"name": "Crate", "position": [)" + std::to_string(crateX) + R"(, 0, 0], "components": [
                {"type": "BoxCollider"}, {"type": "TriggerProbe", "enabled": false})" + crateExtra + R"(]}
        ]})");
    }
    void MoveCrate(float x) { Object("Crate")->GetTransform().SetPosition({x, 0, 0}); }
    std::vector<std::string> Take() {
        std::vector<std::string> e;
        e.swap(g_events);
        return e;
    }
};

TEST_F(TriggerEvents, EnterStayExitReachBothObjectsEvenDisabledComponents) {
    Load(5);
    Frames(2);
    EXPECT_TRUE(Take().empty());
    MoveCrate(1);  // half inside
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone Enter Crate", "Crate Enter Zone"}));
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone Stay Crate", "Crate Stay Zone", "Zone Stay Crate",
                                                "Crate Stay Zone"}));
    MoveCrate(5);
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone Exit Crate", "Crate Exit Zone"}));
}

TEST_F(TriggerEvents, OverlapsAreSampledOncePerStep) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> steps;  // the crate's x positions before each step, in order
        std::vector<std::string> events;
    };
    const std::vector<std::string> inAndOut{"Zone Enter Crate", "Crate Enter Zone", "Zone Exit Crate",
                                            "Crate Exit Zone"};
    const std::array<Case, 4> cases{{
        {"in for exactly one step: enter, then exit, no stay", {{1}, {5}}, inAndOut},
        {"in and out again between two steps: nothing", {{5}, {0, 5}}, {}},
        {"out and back in between two steps: it stays", {{0}, {5, 0}}, {"Zone Enter Crate", "Crate Enter Zone",
                                                                          "Zone Stay Crate", "Crate Stay Zone"}},
        {"touching the face counts", {{1.5f}, {1.6f}}, inAndOut},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(5);
        g_events.clear();
        for (const auto& positions : c.steps) {
            for (float x : positions) MoveCrate(x);
            Frames(1);
        }
        EXPECT_EQ(Take(), c.events);
    }
}

TEST_F(TriggerEvents, LeavingTheWorldInsideAVolumeEndsThePairForTheSideThatRemains) {
    struct Case {
        const char* name;
        void (*leave)(GameObject& crate);
        std::vector<std::string> events;
    };
    const std::array<Case, 3> cases{{
        // Destruction waits for the end of the frame: the step before it still sees the crate,
        // but a dying object hears nothing.
        {"destroyed", [](GameObject& crate) { Scene::Destroy(crate); }, {"Zone Stay Crate", "Zone Exit Crate"}},
        {"deactivated", [](GameObject& crate) { crate.SetActive(false); }, {"Zone Exit Crate"}},
        // Only the collider is off: its object is still there and hears the exit too.
        {"collider disabled",
         [](GameObject& crate) { crate.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"Zone Exit Crate", "Crate Exit Zone"}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(0);
        Frames(2);
        Take();
        c.leave(*Object("Crate"));
        Frames(3);
        EXPECT_EQ(Take(), c.events);
    }
}

TEST_F(TriggerEvents, HandlersMayDestroyOrDeactivateDuringDelivery) {
    // Two crates enter in the same step; the zone's handler for the first removes the second.
    struct Case {
        const char* name;
        const char* probe;
        std::vector<std::string> events;
    };
    const std::array<Case, 2> cases{{
        // Still there until the end of the frame: the zone hears its enter, then its exit.
        {"destroy", R"({"type": "TriggerProbe", "destroyOnEnter": "Second"})",
         {"Zone Enter Crate", "Crate Enter Zone", "Zone Enter Second", "Zone Exit Second", "Zone Stay Crate",
          "Crate Stay Zone"}},
        // Gone at once: its enter, queued but not yet delivered, is withdrawn and no exit follows.
        {"deactivate", R"({"type": "TriggerProbe", "deactivateOnEnter": "Second"})",
         {"Zone Enter Crate", "Crate Enter Zone", "Zone Stay Crate", "Crate Stay Zone"}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(std::string(R"({"objects": [
            {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, )") +
                  c.probe + R"(]},
            {"name": "Crate", "position": [9, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "TriggerProbe"}]},
            {"name": "Second", "position": [9, 0, 3], "components": [{"type": "BoxCollider"}, {"type": "TriggerProbe"}]}
        ]})");
        Frames(1);
        g_events.clear();
        MoveCrate(0);
        Object("Second")->GetTransform().SetPosition({0, 0, 0.5f});
        Frames(2);
        EXPECT_EQ(Take(), c.events);
    }
}

TEST_F(TriggerEvents, TriggersPairWithTriggersAndCharacterControllersOnce) {
    LoadScene(R"({"objects": [
        {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}, {"type": "TriggerProbe"}]},
        {"name": "Other", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "TriggerProbe"}]},
        {"name": "Walker", "position": [0, -0.5, -1.2], "components": [{"type": "CharacterController"}, {"type": "TriggerProbe"}]}
    ]})");
    Frames(1);
    std::vector<std::string> events = Take();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"Other Enter Zone", "Walker Enter Zone", "Zone Enter Other",
                                                "Zone Enter Walker"}));
}

// A pair that stood still is not tested again until one side changes: a change of shape (with
// no move at all) or a character's own move must still be seen at the next step. The zone is a
// sphere and the crate stands off its diagonal, so their bounds overlap whether they touch or not.
TEST_F(TriggerEvents, AStillPairIsSeenAgainAsSoonAsEitherSideChanges) {
    struct Case {
        const char* name;
        float crateAt;  // x and z; the crate stands there for a few steps first
        void (*change)(GameObject& zone, GameObject& crate);
        std::vector<std::string> events;
    };
    const std::vector<std::string> enter{"Zone Enter Crate", "Crate Enter Zone"};
    const std::vector<std::string> exit{"Zone Exit Crate", "Crate Exit Zone"};
    const std::array<Case, 4> cases{{
        {"the crate grows into the zone", 1.3f,
         [](GameObject&, GameObject& crate) { crate.GetComponent<BoxCollider>()->size = {1.4f, 1, 1.4f}; }, enter},
        {"the zone grows over the crate", 1.3f,
         [](GameObject& zone, GameObject&) { zone.GetComponent<SphereCollider>()->radius = 1.2f; }, enter},
        {"the crate shrinks out of the zone", 1.1f,
         [](GameObject&, GameObject& crate) { crate.GetComponent<BoxCollider>()->size = {0.5f, 1, 0.5f}; }, exit},
        {"the zone's centre moves off the crate", 1.1f,
         [](GameObject& zone, GameObject&) { zone.GetComponent<SphereCollider>()->center = {-0.3f, 0, -0.3f}; },
         exit},
    }};
    auto scene = [](float at, const char* body) {
        const std::string p = std::to_string(at);
        return R"({"objects": [
            {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}, {"type": "TriggerProbe"}]},
            {"name": ")" + std::string(body) + R"(", "position": [)" + p + ", 0, " + p + R"(], "components": [)" +
               (std::string(body) == "Crate" ? R"({"type": "BoxCollider"}, {"type": "TriggerProbe"})"
                                              : R"({"type": "CharacterController", "radius": 0.4})") +
               R"(]}
        ]})";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(scene(c.crateAt, "Crate"));
        Frames(3);
        const bool inside = c.events == exit;
        EXPECT_EQ(Take().size(), inside ? 6u : 0u) << "enter and two stays on both sides, or nothing";
        c.change(*Object("Zone"), *Object("Crate"));
        Frames(1);
        EXPECT_EQ(Take(), c.events);
    }
    // A character moved by its controller between steps, its transform untouched until then.
    LoadScene(scene(1.0f, "Walker"));
    Frames(3);
    ASSERT_TRUE(Take().empty());
    Get<CharacterController>("Walker")->Move({-0.3f, 0, -0.3f});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone Enter Walker"}));
}

TEST_F(TriggerEvents, ASceneChangeSendsNothingToTheDyingScene) {
    Load(0);
    Frames(2);
    Take();
    LoadScene(R"({"objects": []})", "next");
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace nw::test
