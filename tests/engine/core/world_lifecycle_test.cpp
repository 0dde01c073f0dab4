// The lives of objects and components: which moments run when objects are activated, disabled,
// found, kept across scenes and destroyed, and references that never dangle.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The log shared by all probes. It lives outside the components because the tests read what a
// probe wrote after that probe has been destroyed.
std::vector<std::string> g_life;

// Writes each lifecycle moment to g_life as "<object name> <moment>", so that a test can compare a
// whole sequence at once. Update is only counted, which keeps the traces independent of how many
// frames a test runs.
class LifeProbe : public Component {
public:
    Ref<GameObject> watch;        // read in OnDestroy
    bool destroyParentOnDestroy = false;
    int updates = 0;

    void Note(const std::string& what) { g_life.push_back(GetGameObject().Name() + " " + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDestroy() override {
        // A Ref tests false when it was never set or its target is gone, so "nothing" covers both.
        // A name in the trace proves that the watched object could still be read at this moment.
        Note("OnDestroy saw " + (watch ? watch->Name() : std::string("nothing")));
        // Asks for another destruction while one is being carried out. A root has no parent, hence
        // the second condition.
        if (destroyParentOnDestroy && GetGameObject().Parent()) Scene::Destroy(*GetGameObject().Parent());
    }

    // Reflected fields can be set from scene JSON, where "watch" is given as an object path such
    // as "Box/Y". The updates counter is left out because it is a result, not a setting.
    static void Reflect(TypeBuilder<LifeProbe>& t) {
        NW_FIELD(t, watch);
        NW_FIELD(t, destroyParentOnDestroy);
    }
};

class WorldLifecycle : public EngineTest {
protected:
    // The component type is registered before the base class sets up the engine, and the log is
    // cleared last so that a test starts with an empty one.
    void SetUp() override {
        Types().RegisterComponent<LifeProbe>("LifeProbe");
        EngineTest::SetUp();
        g_life.clear();
    }
    // Returns the log and leaves it empty, so each call yields only what happened since the one
    // before. Tests also call it just to drop events they do not care about, such as those of
    // loading.
    std::vector<std::string> Take() {
        std::vector<std::string> t;
        t.swap(g_life);
        return t;
    }
    using Trace = std::vector<std::string>;
};

// A reference is an index plus a generation. Reusing a slot repeats the index but not the
// generation, and that difference keeps an old Ref from reading the new occupant.
TEST_F(WorldLifecycle, RefReadsEmptyAfterDestructionEvenWhenItsSlotIsReused) {
    LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "LifeProbe"}]}]})");
    Ref<LifeProbe> probe = Get<LifeProbe>("A");
    Ref<GameObject> object = Object("A");
    Ref<Transform> transform = &Object("A")->GetTransform();
    ASSERT_TRUE(probe && object && transform);
    // Kept as a plain copy so that the index and generation can still be compared after the probe
    // is gone.
    Handle old = probe.GetHandle();

    Scene::Destroy(*Object("A"));
    EXPECT_TRUE(probe) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);

    // New objects take the freed slots; the old references must not see them.
    LoadScene(R"({"objects": [{"name": "B", "components": [{"type": "LifeProbe"}]}]})");
    Ref<LifeProbe> fresh = Get<LifeProbe>("B");
    ASSERT_TRUE(fresh);
    // An assertion on the setup: with a different index, the checks below would pass without
    // testing reuse at all.
    ASSERT_EQ(fresh.GetHandle().index, old.index) << "the test wants the slot reused";
    EXPECT_NE(fresh.GetHandle().generation, old.generation);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
    EXPECT_FALSE(object);

    // A handle asked for as the wrong type reads as empty too.
    EXPECT_EQ(Ref<Text>::FromHandle(fresh.GetHandle()).Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>::FromHandle(fresh.GetHandle()).Get(), nullptr);
    // The reverse direction: an object's handle must not read as a component either.
    EXPECT_EQ(Ref<LifeProbe>::FromHandle(Object("B")->GetHandle()).Get(), nullptr);
}

TEST_F(WorldLifecycle, InactiveObjectAwakesOnItsFirstActivationOnly) {
    LoadScene(R"({"objects": [
        {"name": "Sleeper", "active": false, "components": [{"type": "LifeProbe"}],
         "children": [{"name": "Kid", "components": [{"type": "LifeProbe"}]}]}
    ]})");
    Frames(2);
    EXPECT_EQ(Take(), Trace{}) << "nothing of an inactive object runs, children included";

    // Awake and OnEnable run inside SetActive, before it returns, and each object finishes both
    // before its child begins. Start is left for the next frame.
    Object("Sleeper")->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"Sleeper Awake", "Sleeper OnEnable", "Kid Awake", "Kid OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Trace{"Sleeper Start", "Kid Start"}));

    // Off and on again without a frame between them still runs both callbacks; the two changes do
    // not cancel out.
    Object("Sleeper")->SetActive(false);
    Object("Sleeper")->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"Sleeper OnDisable", "Kid OnDisable", "Sleeper OnEnable", "Kid OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), Trace{}) << "Start runs once in a component's life";
}

TEST_F(WorldLifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotAwakeAgain) {
    LoadScene(R"({"objects": [
        {"name": "Parent", "components": [{"type": "LifeProbe"}], "children": [
            {"name": "Child", "components": [{"type": "LifeProbe"}], "children": [
                {"name": "Grandchild", "components": [{"type": "LifeProbe"}]}]},
            {"name": "Off", "active": false, "components": [{"type": "LifeProbe"}]}]}
    ]})");
    Frames(1);
    Take();
    // A raw pointer is enough here, since this test destroys nothing.
    LifeProbe* grandchild = Get<LifeProbe>("Parent/Child/Grandchild");
    ASSERT_NE(grandchild, nullptr);
    int updatesBefore = grandchild->updates;

    Object("Parent")->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"Parent OnDisable", "Child OnDisable", "Grandchild OnDisable"}));
    EXPECT_TRUE(grandchild->Enabled()) << "the component itself stays enabled";
    EXPECT_FALSE(grandchild->IsActiveAndEnabled());
    // ActiveSelf is the object's own switch, while ActiveInHierarchy also depends on its
    // ancestors. Turning the parent off leaves the first alone, which is how the subtree can
    // return to its earlier state.
    EXPECT_TRUE(Object("Parent/Child")->ActiveSelf());
    EXPECT_FALSE(Object("Parent/Child")->ActiveInHierarchy());
    Frames(3);
    EXPECT_EQ(grandchild->updates, updatesBefore) << "no Update while the parent is off";

    Object("Parent")->SetActive(true);
    // "Off" stays off and so is neither awoken nor enabled.
    EXPECT_EQ(Take(), (Trace{"Parent OnEnable", "Child OnEnable", "Grandchild OnEnable"}));
    Frames(1);
    EXPECT_EQ(grandchild->updates, updatesBefore + 1);
    EXPECT_EQ(Take(), Trace{});

    // Switching a child of an inactive parent on or off runs nothing.
    Object("Parent")->SetActive(false);
    Take();
    // The two switches change silently and show their effect once the parent is back: Off gets its
    // first Awake and OnEnable, while Child, now off itself, keeps Grandchild quiet as well.
    Object("Parent/Off")->SetActive(true);
    Object("Parent/Child")->SetActive(false);
    EXPECT_EQ(Take(), Trace{});
    Object("Parent")->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"Parent OnEnable", "Off Awake", "Off OnEnable"}));
}

TEST_F(WorldLifecycle, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    LoadScene(R"({"objects": [
        {"name": "Off", "components": [{"type": "LifeProbe", "enabled": false}]},
        {"name": "Flicker", "components": [{"type": "LifeProbe"}]}
    ]})");
    EXPECT_EQ(Take(), (Trace{"Off Awake", "Flicker Awake", "Flicker OnEnable"}))
        << "a disabled component is awoken but not enabled";
    // Flicker is disabled after OnEnable but before any frame, so it gets OnDisable without ever
    // having had Start.
    Get<LifeProbe>("Flicker")->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), (Trace{"Flicker OnDisable"}));
    EXPECT_EQ(Get<LifeProbe>("Off")->updates, 0);
    EXPECT_EQ(Get<LifeProbe>("Flicker")->updates, 0);

    Get<LifeProbe>("Off")->SetEnabled(true);
    Get<LifeProbe>("Flicker")->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"Off OnEnable", "Flicker OnEnable"}));
    // Start stayed pending through the two frames spent disabled. It runs in the first frame after
    // enabling, and Update follows in that same frame, which is why both counters read 1.
    Frames(1);
    EXPECT_EQ(Take(), (Trace{"Off Start", "Flicker Start"}));
    EXPECT_EQ(Get<LifeProbe>("Off")->updates, 1);
    EXPECT_EQ(Get<LifeProbe>("Flicker")->updates, 1);
}

TEST_F(WorldLifecycle, LookupsSkipInactiveObjects) {
    LoadScene(R"({"objects": [
        {"name": "Hidden", "tag": "Enemy", "active": false, "components": [{"type": "LifeProbe"}]},
        {"name": "Group", "active": false, "children": [
            {"name": "Inside", "tag": "Enemy", "components": [{"type": "LifeProbe"}]}]},
        {"name": "First", "tag": "Enemy", "components": [{"type": "LifeProbe"}]},
        {"name": "Second", "tag": "Enemy", "components": [{"type": "LifeProbe", "enabled": false}]}
    ]})");
    // FindAll takes the component type from the vector's element type.
    auto names = [] {
        std::vector<LifeProbe*> all;
        Scene::FindAll(all);
        std::vector<std::string> n;
        for (LifeProbe* p : all) n.push_back(p->GetGameObject().Name());
        return n;
    };
    ASSERT_NE(Scene::FindFirst<LifeProbe>(), nullptr);
    EXPECT_EQ(Scene::FindFirst<LifeProbe>()->GetGameObject().Name(), "First");
    // Second is listed although its component is disabled: these lookups go by whether the object
    // is active, not by the component's own switch.
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"})) << "in creation order";
    ASSERT_NE(Scene::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(Scene::FindWithTag("Enemy")->Name(), "First");
    EXPECT_EQ(Scene::FindWithTag("Nobody"), nullptr);
    EXPECT_EQ(Scene::FindFirst<Text>(), nullptr);

    Object("Group")->SetActive(true);
    Object("First")->SetActive(false);
    // Inside comes first because it was created before Second, not because it was activated
    // recently. Hidden is older still but remains inactive.
    EXPECT_EQ(Scene::FindFirst<LifeProbe>()->GetGameObject().Name(), "Inside");
    EXPECT_EQ(names(), (std::vector<std::string>{"Inside", "Second"}));
    EXPECT_EQ(Scene::FindWithTag("Enemy")->Name(), "Inside");

    // A retagged object is found under its new tag only; a destroyed one not at all.
    Object("Group/Inside")->SetTag("Friend");
    EXPECT_EQ(Scene::FindWithTag("Friend")->Name(), "Inside");
    EXPECT_EQ(Scene::FindWithTag("Enemy")->Name(), "Second");
    Scene::Destroy(*Object("Second"));
    Frames(1);
    // Hidden still carries the tag "Enemy", so an empty result also shows that inactive objects
    // are skipped when nothing else matches.
    EXPECT_EQ(Scene::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Inside"}));
}

TEST_F(WorldLifecycle, PersistentObjectsSurviveASceneChange) {
    // Three cases side by side: Keeper is kept by a call at run time, Listed by its "persistent"
    // entry in the scene, and Gone by neither.
    LoadScene(R"({"objects": [
        {"name": "Keeper", "children": [{"name": "Part", "components": [{"type": "LifeProbe"}]}]},
        {"name": "Listed", "persistent": true, "components": [{"type": "LifeProbe"}]},
        {"name": "Gone", "components": [{"type": "LifeProbe"}]}
    ]})", "zero");
    // Asking for a child keeps its whole root.
    Scene::DontDestroyOnLoad(*Object("Keeper/Part"));
    Ref<LifeProbe> part = Get<LifeProbe>("Keeper/Part");
    Ref<LifeProbe> listed = Get<LifeProbe>("Listed");
    Frames(1);
    Take();

    // The change is only requested here and is carried out during the next frame.
    engine->RequestScene("one");
    Frames(1);
    EXPECT_EQ(engine->SceneName(), "one");
    // Only Gone appears, so the kept objects go through the change without being disabled, enabled
    // or awoken again.
    EXPECT_EQ(Take(), (Trace{"Gone OnDisable", "Gone OnDestroy saw nothing"}));
    EXPECT_TRUE(part);
    EXPECT_TRUE(listed);
    EXPECT_EQ(Object("Gone"), nullptr);
    EXPECT_NE(Object("Keeper/Part"), nullptr);
    EXPECT_NE(Object("Marker"), nullptr) << "the new scene is there beside them";

    // And they keep running.
    int before = part->updates;
    Frames(2);
    // Exactly two more updates in two frames: a kept component is neither skipped nor run twice
    // after the change.
    EXPECT_EQ(part->updates, before + 2);
    engine->RequestScene("zero");
    Frames(1);
    EXPECT_TRUE(part) << "kept across every later change too";
}

TEST_F(WorldLifecycle, DestroyingAParentTakesItsChildren) {
    LoadScene(R"({"objects": [
        {"name": "P", "components": [{"type": "LifeProbe"}], "children": [
            {"name": "C", "components": [{"type": "LifeProbe"}], "children": [
                {"name": "G", "components": [{"type": "LifeProbe"}]}]},
            {"name": "D", "components": [{"type": "LifeProbe"}]}]},
        {"name": "Other", "components": [{"type": "LifeProbe"}]}
    ]})");
    Ref<LifeProbe> g = Get<LifeProbe>("P/C/G");
    // Counts are compared with this number. D accounts for one, then P, C and G for three more,
    // which gives the difference of 4 further down.
    int before = Scene::ObjectCount();
    Frames(1);
    Take();

    Scene::Destroy(*Object("P/D"));
    Frames(1);
    EXPECT_EQ(Take(), (Trace{"D OnDisable", "D OnDestroy saw nothing"}));
    EXPECT_EQ(Object("P")->Children().size(), 1u) << "a destroyed child leaves its parent's list";
    EXPECT_EQ(Scene::ObjectCount(), before - 1);

    Scene::Destroy(*Object("P"));
    Scene::Destroy(*Object("P/C"));  // already going with its parent
    Frames(1);
    // The whole subtree is disabled first, parent before child, and only then does OnDestroy run
    // in the same order. C appears once although it was also requested by itself.
    EXPECT_EQ(Take(), (Trace{"P OnDisable", "C OnDisable", "G OnDisable", "P OnDestroy saw nothing",
                             "C OnDestroy saw nothing", "G OnDestroy saw nothing"}));
    EXPECT_FALSE(g);
    EXPECT_EQ(Object("P"), nullptr);
    EXPECT_EQ(Scene::ObjectCount(), before - 4);
    EXPECT_NE(Object("Other"), nullptr);
}

// A and B watch each other, as do X and Y, so no order of destruction could satisfy both sides if
// objects were freed one by one. Every OnDestroy of the batch has to run before any of its objects
// becomes unreadable.
TEST_F(WorldLifecycle, OnDestroyMayReadOthersDestroyedInTheSameBatch) {
    LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "LifeProbe", "watch": "B"}]},
        {"name": "B", "components": [{"type": "LifeProbe", "watch": "A"}]},
        {"name": "Box", "children": [
            {"name": "X", "components": [{"type": "LifeProbe", "watch": "Box/Y"}]},
            {"name": "Y", "components": [{"type": "LifeProbe", "watch": "Box/X"}]}]}
    ]})");
    Take();
    Scene::Destroy(*Object("A"));
    Scene::Destroy(*Object("B"));
    Scene::Destroy(*Object("Box"));
    Frames(1);
    Trace t = Take();
    // Looks for each line anywhere in the trace, because the order between separate requests is
    // not what this test fixes.
    for (const char* line : {"A OnDestroy saw B", "B OnDestroy saw A", "X OnDestroy saw Y", "Y OnDestroy saw X"}) {
        EXPECT_NE(std::find(t.begin(), t.end(), line), t.end()) << line;
    }
}

// C's OnDestroy asks for P while C itself is being destroyed. The request is served within the
// same frame as a second round, covering P and S, and C must not be visited again as P's child.
TEST_F(WorldLifecycle, AChildsOnDestroyMayDestroyItsParent) {
    LoadScene(R"({"objects": [
        {"name": "P", "components": [{"type": "LifeProbe"}], "children": [
            {"name": "C", "components": [{"type": "LifeProbe", "destroyParentOnDestroy": true}]},
            {"name": "S", "components": [{"type": "LifeProbe"}]}]}
    ]})");
    int before = Scene::ObjectCount();
    Frames(1);
    Take();
    Scene::Destroy(*Object("P/C"));
    Frames(1);
    EXPECT_EQ(Take(), (Trace{"C OnDisable", "C OnDestroy saw nothing", "P OnDisable", "S OnDisable",
                             "P OnDestroy saw nothing", "S OnDestroy saw nothing"}))
        << "each component is destroyed once";
    EXPECT_EQ(Object("P"), nullptr);
    // P, C and S are all gone after a single frame.
    EXPECT_EQ(Scene::ObjectCount(), before - 3);
}

// C and Q are already waiting to be destroyed when the new scene clears out the old one, so both
// paths reach them. P is reached by the scene change alone.
TEST_F(WorldLifecycle, ASceneLoadAfterADestroyRequestFreesEachObjectOnce) {
    LoadScene(R"({"objects": [
        {"name": "P", "components": [{"type": "LifeProbe"}], "children": [
            {"name": "C", "components": [{"type": "LifeProbe"}]}]},
        {"name": "Q", "components": [{"type": "LifeProbe"}]}
    ]})");
    Take();
    // Between frames, as a script's `call` followed by `scene` does it.
    Scene::Destroy(*Object("P/C"));
    Scene::Destroy(*Object("Q"));
    LoadScene(R"({"objects": [{"name": "N", "components": [{"type": "LifeProbe"}]}]})");
    Frames(2);
    Trace t = Take();
    for (const char* name : {"P", "C", "Q"}) {
        // Exactly one: zero would mean that OnDestroy was skipped, two that the object went
        // through destruction twice.
        EXPECT_EQ(std::count(t.begin(), t.end(), std::string(name) + " OnDestroy saw nothing"), 1) << name;
    }
    // Only N remains, so the old requests neither left an object behind nor touched the new scene.
    EXPECT_EQ(Scene::ObjectCount(), 1);
    EXPECT_NE(Object("N"), nullptr);
}

}  // namespace
}  // namespace nw::test
