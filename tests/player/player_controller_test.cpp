// PlayerController: the two speeds and the run rules of each input path, the fall under gravity
// and the ground test with its two sound objects, and the asymmetric walk-flag thresholds.
#include "player/player_controller.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 100 m ground box with its top at y = 0, and the player standing on it (capsule 0..2 m).
// `groundY` moves the ground down, so the player starts in the air.
std::string PlayerScene(float groundY = 0, float yaw = 0) {
    return R"({"objects": [
        {"name": "Ground", "position": [0, )" + std::to_string(groundY - 0.5f) + R"(, 0],
         "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Player", "layer": "Player", "position": [0, 1.08, 0], "rotation": [0, )" +
           std::to_string(yaw) + R"(, 0],
         "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5},
            {"type": "Animator"},
            {"type": "PlayerController", "Anim": "Player", "WalkableZone": ["Default"],
             "GroundCheck": "Player/Feet", "Controller": "Player",
             "JumpSound": "Player/Jump", "LandSound": "Player/Land"}],
         "children": [
            {"name": "Feet", "position": [0, -1, 0]},
            {"name": "Jump", "active": false},
            {"name": "Land", "active": false}]}
    ]})";
}

class PlayerControllerTest : public EngineTest {
protected:
    void Load(float groundY = 0, float yaw = 0) {
        LoadScene(PlayerScene(groundY, yaw));
        ASSERT_NE(Body(), nullptr);
    }
    PlayerController* Body() { return Get<PlayerController>("Player"); }
    Animator* Anim() { return Get<Animator>("Player"); }
    Vec3 Position() { return Object("Player")->GetTransform().Position(); }
    float Flat(Vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }
    // Horizontal metres covered per second over `frames` frames.
    float MeasureSpeed(int frames) {
        Vec3 a = Position();
        Frames(frames);
        return Flat(Position() - a) / (frames * kDt);
    }
    void Stick(float h, float v) {
        engine->GetInput().SetAxis("Horizontal", h);
        engine->GetInput().SetAxis("Vertical", v);
    }
    void Gamepad() { engine->GetInput().ConnectGamepad("pad"); }
};

// ---- speeds and run rules ----

class PlayerMovementSpeed : public PlayerControllerTest {};

TEST_F(PlayerMovementSpeed, GamepadStickAndRunButtonPickTheSpeed) {
    struct Case { const char* name; float h; float v; bool run; float speed; bool running; };
    const std::array<Case, 6> cases{{
        {"walk forward", 0, 1, false, 3, false},
        {"run forward", 0, 1, true, 6, true},
        {"run held below half forward", 0, 0.45f, true, 0.45f * 3, false},
        {"run held while backing", 0, -1, true, 3, false},
        {"diagonal is not normalised", 1, 1, false, 3 * std::sqrt(2.0f), false},
        {"sideways", -1, 0, false, 3, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        Gamepad();
        Stick(c.h, c.v);
        engine->GetInput().SetButton("Run", c.run);
        Frames(3);  // the speed decided in one frame moves the body in the next
        EXPECT_NEAR(MeasureSpeed(30), c.speed, 0.1f);
        EXPECT_EQ(Body()->Running, c.running);
        EXPECT_EQ(Anim()->GetBool("Run"), c.running);
    }
}

TEST_F(PlayerMovementSpeed, FirstFrameMovesWithTheInitialSpeedThenWalks) {
    Load();
    Gamepad();
    Stick(0, 1);
    Frames(1);
    EXPECT_NEAR(Position().z, 5 * kDt, 0.005f);
    EXPECT_FLOAT_EQ(Body()->Speed, 3);
}

TEST_F(PlayerMovementSpeed, MovesAlongTheBodysOwnAxes) {
    Load(0, 90);  // facing +x
    Gamepad();
    Stick(0, 1);
    Frames(31);
    EXPECT_GT(Position().x, 1.4f);
    EXPECT_NEAR(Position().z, 0, 0.02f);
}

TEST_F(PlayerMovementSpeed, RunCarriesOnWithoutTheButtonUntilTheStickDropsToTheEnd) {
    Load();
    Gamepad();
    struct Step { float v; bool run; bool running; float speed; };
    const std::array<Step, 5> steps{{
        {0.5f, true, true, 6},    // starts at exactly half forward
        {0.45f, false, true, 6},  // released, still above the end threshold
        {0.41f, false, true, 6},
        {0.4f, false, false, 3},  // at the threshold it ends
        {0.45f, false, false, 3}, // and does not restart without the button
    }};
    for (const Step& s : steps) {
        SCOPED_TRACE("v " + std::to_string(s.v));
        Stick(0, s.v);
        engine->GetInput().SetButton("Run", s.run);
        Frames(2);
        EXPECT_EQ(Body()->Running, s.running);
        EXPECT_FLOAT_EQ(Body()->Speed, s.speed);
    }
}

// With the run toggle stored a press stands for the held button until the next press, or until
// the stick drops to the end threshold.
TEST_F(PlayerMovementSpeed, ToggledRunStartsOnAPressAndEndsOnTheNextOrWhenTheStickDrops) {
    engine->GetPrefs().SetInt("Assembly_Player_Run_Toggle", 1);
    Load();
    Gamepad();
    struct Step { const char* what; float v; bool run; bool running; };
    const std::array<Step, 9> steps{{
        {"a press with the stick back switches the wish on", 0, true, false},
        {"released, the wish stays", 0, false, false},
        {"pushed forward it runs without the button", 0.8f, false, true},
        {"a second press ends the run at once", 0.8f, true, false},
        {"released, it walks on", 0.8f, false, false},
        {"a third press runs again", 0.8f, true, true},
        {"released, it runs on", 0.8f, false, true},
        {"the stick drops to the end: it walks", 0.4f, false, false},
        {"forward again: the wish ended with the run", 0.8f, false, false},
    }};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Stick(0, s.v);
        engine->GetInput().SetButton("Run", s.run);
        Frames(2);
        EXPECT_EQ(Body()->Running, s.running);
        EXPECT_FLOAT_EQ(Body()->Speed, s.running ? 6 : 3);
    }
}

TEST_F(PlayerMovementSpeed, TouchPathRunsOnlyThroughRun) {
    Load();
    PlayerController* p = Body();
    p->MoveDir = {0, 0.3f};
    Frames(3);
    EXPECT_NEAR(MeasureSpeed(30), 0.9f, 0.05f);  // input times the walk speed
    EXPECT_FALSE(p->Running);

    p->Run();
    EXPECT_TRUE(Anim()->GetBool("Run"));
    Frames(2);
    EXPECT_NEAR(MeasureSpeed(30), 1.8f, 0.05f);  // any deflection at the run speed
    EXPECT_TRUE(p->Running);

    p->MoveDir = {0, 0};  // centring exactly ends the run
    Frames(1);
    EXPECT_FALSE(p->Running);
    EXPECT_FALSE(Anim()->GetBool("Run"));
    EXPECT_FLOAT_EQ(p->Speed, 3);
}

TEST_F(PlayerMovementSpeed, ConnectingAGamepadIgnoresTheTouchStick) {
    Load();
    Body()->MoveDir = {0, 1};
    Frames(10);
    EXPECT_GT(Position().z, 0.3f);
    Gamepad();
    Stick(0, 0);
    Frames(2);
    EXPECT_NEAR(MeasureSpeed(20), 0, 0.01f);
}

// ---- gravity and the ground test ----

class PlayerGravity : public PlayerControllerTest {};

TEST_F(PlayerGravity, StandingTheFallSpeedIsResetEveryFrame) {
    Load();
    Frames(60);
    PlayerController* p = Body();
    EXPECT_TRUE(p->isGrounded);
    EXPECT_NEAR(p->FallVelocity().y, -2 - 9.81f * kDt, 1e-4f);
    EXPECT_NEAR(Position().y, 1.08f, 0.05f);
    EXPECT_TRUE(Object("Player/Land")->ActiveSelf());
    EXPECT_FALSE(Object("Player/Jump")->ActiveSelf());
}

TEST_F(PlayerGravity, FallingGainsSpeedAndLandingResetsIt) {
    Load(-3);  // three metres of air under the feet
    Frames(30);
    PlayerController* p = Body();
    EXPECT_FALSE(p->isGrounded);
    EXPECT_NEAR(p->FallVelocity().y, -9.81f * 0.5f, 0.02f);
    EXPECT_TRUE(Object("Player/Jump")->ActiveSelf());
    EXPECT_FALSE(Object("Player/Land")->ActiveSelf());

    int frames = 0;
    while (!p->isGrounded && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(p->isGrounded);
    EXPECT_NEAR(p->FallVelocity().y, -2 - 9.81f * kDt, 1e-4f);
    EXPECT_TRUE(Object("Player/Land")->ActiveSelf());
    EXPECT_FALSE(Object("Player/Jump")->ActiveSelf());
    // The ground sphere reaches below the feet, so the test succeeds just before touch-down
    // and the body settles on the ground at the pressed-down speed.
    Frames(30);
    EXPECT_TRUE(p->isGrounded);
    EXPECT_NEAR(Position().y, -3 + 1.08f, 0.05f);
}

TEST_F(PlayerGravity, PausedNothingMovesButFlagsAreStillEvaluated) {
    Load(-3);
    Gamepad();
    Frames(10);
    Time::SetTimeScale(0);
    Stick(0, 1);
    engine->GetInput().SetButton("Run", true);
    const Vec3 before = Position();
    const float fall = Body()->FallVelocity().y;
    Frames(20);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(Body()->FallVelocity().y, fall);
    EXPECT_TRUE(Body()->Running);
    EXPECT_TRUE(Anim()->GetBool("Walk"));
    EXPECT_TRUE(Object("Player/Jump")->ActiveSelf());
}

TEST_F(PlayerGravity, SwitchedOffControllerKeepsTheBodyInPlace) {
    Load();
    Gamepad();
    Stick(0, 1);
    Frames(2);
    Get<CharacterController>("Player")->SetEnabled(false);
    const Vec3 before = Position();
    Frames(20);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(Body()->Speed, 3);  // the component itself keeps running
}

// ---- the walk flag ----

class PlayerWalkFlag : public PlayerControllerTest {};

TEST_F(PlayerWalkFlag, ThresholdsAreAsymmetric) {
    struct Case { float h; float v; bool running; bool walk; };
    const std::array<Case, 10> cases{{
        {-0.45f, 0, false, false},
        {-0.5f, 0, false, true},
        {0.39f, 0, false, false},
        {0.4f, 0, false, true},
        {0.45f, 0, false, true},
        {0, 0.49f, false, false},
        {0, 0.5f, false, true},
        {0, -0.49f, false, false},
        {0, -0.5f, false, true},
        {0, -0.6f, true, false},  // backing while running does not count
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE("h " + std::to_string(c.h) + " v " + std::to_string(c.v));
        Load();
        if (c.running) Body()->Run();
        Body()->MoveDir = {c.h, c.v};
        Frames(1);
        EXPECT_EQ(Anim()->GetBool("Walk"), c.walk);
    }
}

TEST_F(PlayerWalkFlag, OnlyTheStopRuleClearsIt) {
    Load();
    Gamepad();
    Stick(0, 1);
    Frames(2);
    ASSERT_TRUE(Anim()->GetBool("Walk"));
    Stick(0.3f, 0.3f);
    Frames(2);
    EXPECT_TRUE(Anim()->GetBool("Walk"));
    Stick(0, 0);
    Frames(1);
    EXPECT_FALSE(Anim()->GetBool("Walk"));
    EXPECT_FALSE(Anim()->GetBool("Run"));
}

// ---- guards ----

class PlayerMissingReferences : public PlayerControllerTest {};

TEST_F(PlayerMissingReferences, EachIsReportedOnceAndTheFrameGoesOn) {
    LoadScene(R"({"objects": [{"name": "Player", "components": [{"type": "PlayerController"}]}]})");
    Body()->MoveDir = {0, 1};
    Frames(5);
    int controllerLines = 0;
    for (const std::string& line : engine->GetLog().Lines()) {
        if (line.find("field Controller:") != std::string::npos) ++controllerLines;
    }
    EXPECT_EQ(controllerLines, 1);
    EXPECT_TRUE(engine->GetLog().Contains("field GroundCheck:"));
    EXPECT_TRUE(engine->GetLog().Contains("field Anim:"));
    EXPECT_FALSE(Body()->isGrounded);
    EXPECT_LT(Body()->FallVelocity().y, -0.5f);  // the fall still accumulates
}

}  // namespace
}  // namespace nw::test
