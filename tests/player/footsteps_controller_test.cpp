// FootstepsController: the surface under the player picks the clip list, the stick and the
// ground test gate the steps, and the cadence follows the run state one frame late.
#include "player/footsteps_controller.h"

#include <array>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Each name serves as the component's field and as the surface tag, and its position is the slot
// number used for the clips and the default tag list.
constexpr const char* kSlotFields[6] = {"Concrete", "Grass", "Dirt", "Metal", "Water", "Wood"};

// As it stands, this is grass underfoot with "wind" in each slot. A test puts "ui click" into the
// slot it expects, so the clip heard tells which list was used.
struct StepScene {
    std::string groundTag = "Grass";
    std::string tags = R"(["Concrete", "Grass", "Dirt", "Metal", "Water", "Wood"])";
    std::array<std::string, 6> clips{R"(["wind"])", R"(["wind"])", R"(["wind"])",
                                     R"(["wind"])", R"(["wind"])", R"(["wind"])"};
    bool groundCheckOnGround = true;  // false: the ground test looks far above the body
    // Goes in front of the Pad object as raw JSON, so text put here must end with a comma.
    std::string extraObjects;
};

// The player stands on a tagged 100 m ground; on the touch path the body stays put while the
// on-screen stick drives the steps.
std::string Scene(const StepScene& s) {
    std::string clipFields;
    // Yields pieces such as , "Grass": ["wind"] that follow the Source field, hence the leading
    // comma.
    for (size_t k = 0; k < 6; ++k) {
        clipFields += std::string(", \"") + kSlotFields[k] + "\": " + s.clips[k];
    }
    // The ground's top is at height 0, half its thickness above its centre. The body's centre at
    // 1.08 puts the foot of the 2 m capsule, and Feet with it, at 0.08, while Sky is at 21.08, far
    // from any ground.
    return R"({"objects": [
        {"name": "Ground", "tag": ")" + s.groundTag + R"(", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},)" + s.extraObjects + R"(
        {"name": "Pad", "components": [{"type": "Joystick"}]},
        {"name": "Player", "layer": "Player", "position": [0, 1.08, 0],
         "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5},
            {"type": "Animator"},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "PlayerController", "Anim": "Player", "WalkableZone": ["Default"],
             "GroundCheck": "Player/)" + (s.groundCheckOnGround ? "Feet" : "Sky") + R"(",
             "Controller": "Player", "JumpSound": "Player/Jump", "LandSound": "Player/Land"},
            {"type": "FootstepsController", "Controller": "Player", "Joy": "Pad",
             "PlayerPos": "Player", "Tags": )" + s.tags + R"(, "Source": "Player")" +
           clipFields + R"(}],
         "children": [
            {"name": "Feet", "position": [0, -1, 0]},
            {"name": "Sky", "position": [0, 20, 0]},
            {"name": "Jump"},
            {"name": "Land"}]}
    ]})";
}

class FootstepsTest : public EngineTest {
protected:
    // A failed assertion here leaves only this helper; the calling test goes on.
    void Load(const StepScene& s) {
        LoadScene(Scene(s));
        ASSERT_NE(Steps(), nullptr);
    }
    FootstepsController* Steps() { return Get<FootstepsController>("Player"); }
    AudioSource* Source() { return Get<AudioSource>("Player"); }
    // The value is written once and stays, so the stick is held until the next call.
    void StickTo(float x, float y) { Get<Joystick>("Pad")->input = {x, y}; }
    AudioClip* Clip(const char* name) {
        return engine->GetAssets().Find<AudioClip>(name);
    }
    // The frame numbers in which a step sounded during the next `frames` frames.
    std::vector<int> StepFrames(int frames) { return OneShotFrames(*Source(), frames); }
};

// ---- surfaces ----

class FootstepsBySurface : public FootstepsTest {};

TEST_F(FootstepsBySurface, EachTagSlotPlaysItsOwnList) {
    for (size_t slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(kSlotFields[slot]);
        StepScene s;
        s.groundTag = kSlotFields[slot];
        s.clips[slot] = R"(["ui click"])";
        // Loading again for each slot gives a fresh source, which is why the count below is 1 and
        // not a running total.
        Load(s);
        StickTo(0, 1);
        Frames(2);
        ASSERT_EQ(Source()->OneShotCount(), 1);
        EXPECT_EQ(Source()->LastOneShot(), Clip("ui click"));
    }
}

TEST_F(FootstepsBySurface, AnUnknownTagIsSilentAndDoesNotAdvanceTheClock) {
    StepScene s;
    s.groundTag = "Rock";
    Load(s);
    StickTo(0, 1);
    Frames(30);
    EXPECT_EQ(Source()->OneShotCount(), 0);
    // The time of the next step is still 0, so a first step on a known surface would not have to
    // wait.
    EXPECT_FLOAT_EQ(Steps()->NextStepTime(), 0);
}

TEST_F(FootstepsBySurface, ATagListedTwiceSoundsOnlyTheEarlierSlot) {
    StepScene s;
    // Grass matches slots 0 and 1, and slot 1 holds "wind". One sound, and that "ui click", shows
    // that the search ends at the first match.
    s.tags = R"(["Grass", "Grass", "Dirt", "Metal", "Water", "Wood"])";
    s.clips[0] = R"(["ui click"])";
    Load(s);
    StickTo(0, 1);
    Frames(2);
    EXPECT_EQ(Source()->OneShotCount(), 1);
    EXPECT_EQ(Source()->LastOneShot(), Clip("ui click"));
}

TEST_F(FootstepsBySurface, TheRayPassesTheRayIgnoreLayerAndTriggersFollowTheGlobalSetting) {
    struct Case { const char* layer; bool trigger; bool queriesHitTriggers; bool metal; };
    // The last column says whether the plate is what the ray finds; where it is false, the ray
    // goes on to the grass.
    const std::array<Case, 4> cases{{
        {"Default", false, true, true},
        {"Ignore Raycast", false, true, false},
        {"Default", true, true, true},
        {"Default", true, false, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + (c.trigger ? " trigger" : "") +
                     (c.queriesHitTriggers ? "" : ", triggers ignored"));
        StepScene s;
        s.clips[3] = R"(["ui click"])";  // Metal
        // The plate reaches from 0.04 to 0.06, between the ground and the feet at 0.08, so a ray
        // going down meets it before the grass.
        s.extraObjects = R"({"name": "Plate", "tag": "Metal", "layer": ")" + std::string(c.layer) +
                         R"(", "position": [0, 0.05, 0], "components": [{"type": "BoxCollider",
                           "size": [1, 0.02, 1], "isTrigger": )" + (c.trigger ? "true" : "false") + "}]},";
        Load(s);
        // This setting is shared by the whole program and outlives the scene, so it is put back
        // after the loop.
        Physics::queriesHitTriggers = c.queriesHitTriggers;
        StickTo(0, 1);
        Frames(3);
        ASSERT_EQ(Source()->OneShotCount(), 1);
        // A step sounds in each case; only the clip differs, "ui click" for the plate and "wind"
        // for the grass.
        EXPECT_EQ(Source()->LastOneShot() == Clip("ui click"), c.metal);
    }
    Physics::queriesHitTriggers = true;
}

TEST_F(FootstepsBySurface, AnEmptyListOrAShortTagListPlaysNothingAndIsReported) {
    StepScene empty;
    empty.clips[1] = "[]";  // Grass, the surface below
    Load(empty);
    StickTo(0, 1);
    Frames(40);
    EXPECT_EQ(Source()->OneShotCount(), 0);
    EXPECT_TRUE(engine->GetLog().Contains("field Grass: must hold at least one entry"));

    StepScene shortTags;
    // Grass is in this list and its clips are filled, so only the list's length can be what keeps
    // it silent.
    shortTags.tags = R"(["Concrete", "Grass"])";
    Load(shortTags);
    StickTo(0, 1);
    Frames(40);
    EXPECT_EQ(Source()->OneShotCount(), 0);
    EXPECT_TRUE(engine->GetLog().Contains("field Tags: must hold six surface tags"));
}

// ---- gates ----

class FootstepsGates : public FootstepsTest {};

TEST_F(FootstepsGates, TheStickMustBePushedPastHalf) {
    struct Case { float x; float y; bool steps; };
    // The limit is strict, as 0.5 itself is too little, and it holds for each axis alone: 0.4 on
    // both is a push of about 0.57 and still gives no step.
    const std::array<Case, 6> cases{{
        {0, 0.5f, false},
        {0, 0.51f, true},
        {0.5f, 0, false},
        {-0.51f, 0, true},
        {0, -0.51f, true},
        {0.4f, 0.4f, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " y " + std::to_string(c.y));
        // A new scene keeps a step from an earlier case out of this count.
        Load({});
        StickTo(c.x, c.y);
        Frames(10);
        EXPECT_EQ(Source()->OneShotCount() > 0, c.steps);
    }
}

TEST_F(FootstepsGates, NoStepsOffTheGround) {
    StepScene s;
    s.groundCheckOnGround = false;  // the surface is within the ray, but the body is not grounded
    Load(s);
    StickTo(0, 1);
    // Sixty frames are two walking spacings, so the silence cannot be a mere wait for the next
    // step.
    Frames(60);
    EXPECT_EQ(Source()->OneShotCount(), 0);
}

TEST_F(FootstepsGates, ACentredStickIsSilentAndEndsTheRun) {
    Load({});
    // The run is asked for with the stick at rest, the state that should end it.
    Steps()->Run();
    Frames(1);
    EXPECT_FALSE(Steps()->RunningSteps());
    EXPECT_FLOAT_EQ(Steps()->Cadence, 3.2f);  // decided before the centred stick cleared the run
    Frames(30);
    // The cadence catches up once a later frame sees the run cleared.
    EXPECT_FLOAT_EQ(Steps()->Cadence, 2);
    EXPECT_EQ(Source()->OneShotCount(), 0);
}

// ---- rate ----

class FootstepsRate : public FootstepsTest {};

TEST_F(FootstepsRate, WalkingHalfASecondApartThenRunningAfterTheSpacingRunsOut) {
    Load({});
    StickTo(0, 1);
    const int start = engine->GetClock().frameCount;
    // At 2 steps a second the spacing is 60 / 2 = 30 frames, so steps fall near frames 1, 31 and
    // 61 of these 70.
    std::vector<int> walk = StepFrames(70);
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[0], start + 1);  // the first step sounds at once
    EXPECT_NEAR(walk[1] - walk[0], 30, 1);
    EXPECT_NEAR(walk[2] - walk[1], 30, 1);

    // The next step, near frame 91, was already set at the walking spacing when the run begins at
    // frame 70.
    Steps()->Run();
    std::vector<int> run = StepFrames(60);
    ASSERT_GE(run.size(), 3u);
    // The step after the switch still waits out the walking spacing; later ones come faster.
    EXPECT_NEAR(run[0] - walk[2], 30, 1);
    // The running cadence of 3.2 gives 60 / 3.2 = 18.75 frames. Steps fall on whole frames, hence
    // the tolerance of 1.
    EXPECT_NEAR(run[1] - run[0], 18.75, 1);
    EXPECT_NEAR(run[2] - run[1], 18.75, 1);
}

TEST_F(FootstepsRate, GamepadTakesTheRunStateFromTheBody) {
    Load({});
    engine->GetInput().ConnectGamepad("pad");
    engine->GetInput().SetAxis("Vertical", 1);
    // Run() is not called here and the on-screen stick is untouched: with a pad connected, both
    // the push and the run state come from the pad by way of the body.
    engine->GetInput().SetButton("Run", true);
    // Several frames are needed, since the cadence trails the run state by one.
    Frames(5);
    EXPECT_TRUE(Get<PlayerController>("Player")->Running);
    EXPECT_TRUE(Steps()->RunningSteps());
    EXPECT_FLOAT_EQ(Steps()->Cadence, 3.2f);
    EXPECT_FLOAT_EQ(Steps()->y, 1);
    EXPECT_GT(Source()->OneShotCount(), 0);
}

TEST_F(FootstepsRate, PausedAtMostTheStepAlreadyDueSounds) {
    Load({});
    StickTo(0, 1);
    Frames(10);
    const int before = Source()->OneShotCount();
    Time::SetTimeScale(0);
    // Unpaused, 120 frames would hold about four walking steps. With time stopped the next due
    // time is never reached, so one step at most can follow.
    Frames(120);
    EXPECT_LE(Source()->OneShotCount(), before + 1);
}

}  // namespace
}  // namespace nw::test
