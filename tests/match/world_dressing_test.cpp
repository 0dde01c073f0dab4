// World dressing: one random object switched on, a target moved onto a random anchor, objects
// hidden while the player is inside a volume, and nature materials given their colour.
#include <map>

#include "match/nature_emision.h"
#include "match/random_object_activator.h"
#include "match/random_object_position.h"
#include "match/simple_object_desactivator_trigger.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The fixture adds nothing to EngineTest: the tests load a scene from inline JSON, look objects up
// by name and read their state. Where work is due while the scene loads, as with the positioner
// and the nature colour, no frame is run before the checks; the activator and the list messages
// are checked after frames. The hiding volume is tested twice, first by calling its trigger
// handlers directly, then by walking a player through it so that physics has to make the calls.
class WorldDressing : public EngineTest {};

TEST_F(WorldDressing, ActivatorSwitchesOnExactlyOneCandidateEachEquallyOften) {
    std::map<std::string, int> picks;
    for (int run = 0; run < 300; ++run) {
        // The run number is the seed, so the 300 picks vary from run to run yet come out the same
        // on the next execution, and a failing run can be repeated from the number in its message.
        engine->Reseed(static_cast<uint64_t>(run));
        // Loading inside the loop puts all three candidates back to inactive; otherwise an object
        // switched on by one run would still be counted in the next.
        LoadScene(R"({"objects": [
            {"name": "Dresser", "components": [{"type": "RandomObjectActivator", "objects": ["A", "B", "C"]}]},
            {"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}
        ]})");
        Frames(1);
        int active = 0;
        for (const char* n : {"A", "B", "C"}) {
            if (Object(n)->ActiveSelf()) {
                ++active;
                ++picks[n];
            }
        }
        ASSERT_EQ(active, 1) << "run " << run;
    }
    // The picks add up to 300, because the assertion above allows one per run. An even draw gives
    // 100 each with a standard deviation of about 8, so 70 lies well below normal scatter. Three
    // counts above 70 also cap any one candidate at 300 - 71 - 71 = 158.
    for (const char* n : {"A", "B", "C"}) EXPECT_GT(picks[n], 70) << n << " is picked about a third of the time";
}

TEST_F(WorldDressing, ActivatorLeavesTheOthersAsTheSceneHadThem) {
    LoadScene(R"({"objects": [
        {"name": "Dresser", "components": [{"type": "RandomObjectActivator", "objects": ["Only"]}]},
        {"name": "Only", "active": false}, {"name": "Bystander", "active": true}
    ]})");
    // The list has a single entry, so the pick is certain and the test needs no seed.
    Frames(1);
    EXPECT_TRUE(Object("Only")->ActiveSelf());
    EXPECT_TRUE(Object("Bystander")->ActiveSelf());
}

TEST_F(WorldDressing, EmptyListsAreReportedOnceAndSkipped) {
    LoadScene(R"({"objects": [
        {"name": "Dresser", "components": [{"type": "RandomObjectActivator"}, {"type": "RandomObjectPosition"}]}
    ]})");
    // Three frames, so that a message repeated every frame would give more than the two lines
    // expected below.
    Frames(3);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) {
        if (l.find("must hold at least one entry") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 2) << "one line for each component";
}

TEST_F(WorldDressing, PositionerPutsTheTargetExactlyOnAnAnchorBeforeTheFirstFrame) {
    // The anchor sits under a turned and shifted parent, so its local and world poses differ: its
    // yaw is 45 degrees locally but 90 + 45 = 135 in the world. A positioner that copied local
    // values would miss it.
    LoadScene(R"({"objects": [
        {"name": "Anchors", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
            {"name": "Hut", "position": [3, 1, -2], "rotation": [0, 45, 0]}]},
        {"name": "Note", "position": [0, 5, 0]},
        {"name": "Placer", "components": [{"type": "RandomObjectPosition", "target": "Note", "positions": ["Anchors/Hut"]}]}
    ]})");
    // At creation: already there before any frame runs.
    Transform& note = Object("Note")->GetTransform();
    Transform& hut = Object("Anchors/Hut")->GetTransform();
    EXPECT_LT(Vec3::Distance(note.Position(), hut.Position()), 1e-5f);
    EXPECT_LT(Quat::Angle(note.Rotation(), hut.Rotation()), 0.01f);
}

TEST_F(WorldDressing, HidingVolumeHidesOnPlayerEntryAndShowsOnExitOnly) {
    LoadScene(R"({"objects": [
        {"name": "Passage", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4]},
            {"type": "SimpleObjectDesactivatorTrigger", "objectsAttached": ["Branches", "Sleeper"]}]},
        {"name": "Branches"}, {"name": "Sleeper", "active": false},
        {"name": "Player", "tag": "Player", "components": [{"type": "SphereCollider"}]},
        {"name": "Deer", "tag": "Untagged", "components": [{"type": "SphereCollider"}]}
    ]})");
    auto* zone = Get<SimpleObjectDesactivatorTrigger>("Passage");
    auto& deer = *Get<SphereCollider>("Deer");
    auto& player = *Get<SphereCollider>("Player");
    // The handlers are called by hand and no frame runs in this test, so physics adds no enter or
    // exit of its own and the order of events is exactly the one written here.
    zone->OnTriggerEnter(deer);
    EXPECT_TRUE(Object("Branches")->ActiveSelf()) << "only the player counts";
    zone->OnTriggerEnter(player);
    EXPECT_FALSE(Object("Branches")->ActiveSelf());
    // Sleeper was inactive from the start, so this shows merely that entry does not switch it on.
    // It is listed for the last check: exit activates the listed objects without regard to their
    // earlier state.
    EXPECT_FALSE(Object("Sleeper")->ActiveSelf());
    // The deer leaves while the player is still inside, so exit needs the same tag test as entry.
    zone->OnTriggerExit(deer);
    EXPECT_FALSE(Object("Branches")->ActiveSelf());
    zone->OnTriggerExit(player);
    EXPECT_TRUE(Object("Branches")->ActiveSelf());
    EXPECT_TRUE(Object("Sleeper")->ActiveSelf()) << "an object inactive before is shown after";
}

TEST_F(WorldDressing, HidingVolumeFollowsAPlayerWalkingThroughIt) {
    LoadScene(R"({"objects": [
        {"name": "Passage", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4]},
            {"type": "SimpleObjectDesactivatorTrigger", "objectsAttached": ["Branches"]}]},
        {"name": "Branches"},
        {"name": "Player", "tag": "Player", "position": [-10, 1, 0],
         "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.35}]}
    ]})");
    auto* body = Get<CharacterController>("Player");
    bool hiddenOnTheWay = false;
    // The box reaches from x = -2 to 2 and the player's radius is 0.35, so contact lasts from
    // about x = -2.35 to 2.35, roughly frames 92 to 148 of the 240.
    for (int frame = 0; frame < 240; ++frame) {  // 20 m at 5 m/s, through the 4 m passage
        body->Move({5.0f / 60.0f, 0, 0});
        Frames(1);
        // The flag keeps what was seen on the way. The end state alone would look the same if the
        // branches had never been hidden.
        if (!Object("Branches")->ActiveSelf()) hiddenOnTheWay = true;
    }
    EXPECT_TRUE(hiddenOnTheWay);
    EXPECT_TRUE(Object("Branches")->ActiveSelf()) << "shown again once the player has left";
}

TEST_F(WorldDressing, NatureColourReachesEveryUserOfTheSharedMaterials) {
    // The materials are registered before the scene loads because the component's list refers to
    // them by name.
    Material& leaves = engine->GetAssets().Add<Material>("leaves");
    Material& bark = engine->GetAssets().Add<Material>("bark");
    LoadScene(R"({"objects": [
        {"name": "Nature", "components": [{"type": "NatureEmision", "mainColor": [0.1, 0.3, 0.1, 1], "commons": ["leaves", "bark"]}]}
    ]})");
    for (Material* m : {&leaves, &bark}) {
        EXPECT_EQ(m->GetColor("_MainColor"), Color(0.1f, 0.3f, 0.1f, 1));
        EXPECT_EQ(m->GetFloat("_Turbulence"), 25) << "the default turbulence is written too";
    }
}

}  // namespace
}  // namespace nw::test
