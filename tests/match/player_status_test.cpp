// PlayerStatus: the antagonist's touch freezes the player, vibrates once, hides the pad, turns the
// camera to the registered face every frame (or leaves it without a face) and asks for the lose
// scene every frame.
#include "match/player_status.h"

#include <array>
#include <string>

#include "match/loading_game.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The player on a ground box with his camera at eye height, the figure's trigger 20 m away, and
// its face 4 m above and to the side of the camera.
std::string CaptureScene(const std::string& loseScene = "lose", const std::string& figureTag = "Zovozevadu") {
    return R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Player", "layer": "Player", "position": [0, 1.08, 0], "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5},
            {"type": "Animator"},
            {"type": "PlayerController", "Anim": "Player", "WalkableZone": ["Default"],
             "GroundCheck": "Player/Feet", "Controller": "Player",
             "JumpSound": "Player/Feet", "LandSound": "Player/Feet"},
            {"type": "LoadingGame", "fadeScreen": "Fade", "timeToFade": 0.5, "seconds": 1},
            {"type": "PlayerStatus", "controller": "Player", "modify": "Player", "pad": "Pad",
             "fpsCamera": "Player/Camera", "sceneLoseName": ")" + loseScene + R"("}],
         "children": [{"name": "Feet", "position": [0, -1, 0]}, {"name": "Camera", "position": [0, 0.7, 0]}]},
        {"name": "Pad"},
        {"name": "Fade", "active": false},
        {"name": "Figure", "tag": ")" + figureTag + R"(", "position": [20, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}],
         "children": [{"name": "Face", "tag": "Zovozevadu Face", "position": [-16, 5.78, 3]}]}
    ]})";
}

class PlayerStatusTest : public EngineTest {
protected:
    PlayerStatus* Status() { return Get<PlayerStatus>("Player"); }
    Transform& Camera() { return Object("Player/Camera")->GetTransform(); }
    // Degrees between the camera's rotation and the one that looks at the face.
    float AngleToFace() {
        Vec3 d = Object("Figure/Face")->GetTransform().Position() - Camera().Position();
        return Quat::Angle(Camera().Rotation(), Quat::LookRotation(d.Normalized(), Vec3::Up()));
    }
    // Brings the figure onto the player; the face stays where it was.
    void Touch() {
        Transform& face = Object("Figure/Face")->GetTransform();
        const Vec3 facePos = face.Position();
        Object("Figure")->GetTransform().SetPosition({0, 1, 0.3f});
        face.SetPosition(facePos);
        Frames(3);
    }
};

// ---- the capture ----

class PlayerCapture : public PlayerStatusTest {};

TEST_F(PlayerCapture, TouchFreezesVibratesAndHidesThePad) {
    LoadScene(CaptureScene());
    Frames(2);
    EXPECT_FALSE(Status()->catched);
    EXPECT_EQ(engine->App().vibrations, 0);
    Touch();
    PlayerStatus* s = Status();
    EXPECT_TRUE(s->catched);
    EXPECT_FALSE(Get<CharacterController>("Player")->Enabled());
    EXPECT_FALSE(Get<Animator>("Player")->Enabled());
    EXPECT_FALSE(Object("Pad")->ActiveSelf());
    EXPECT_EQ(engine->App().vibrations, 1);
}

// With vibration switched off in the settings the capture asks for no rumble at all.
TEST_F(PlayerCapture, VibrationOffAsksForNoRumble) {
    engine->GetPrefs().SetInt("Assembly_Player_Vibration", 0);
    LoadScene(CaptureScene());
    Frames(2);
    Touch();
    EXPECT_TRUE(Status()->catched);
    EXPECT_EQ(engine->App().vibrations, 0);
}

TEST_F(PlayerCapture, OnlyTheFigureCaptures) {
    LoadScene(CaptureScene("lose", "Note"));
    Frames(2);
    Touch();
    Frames(5);
    EXPECT_FALSE(Status()->catched);
    EXPECT_TRUE(Get<CharacterController>("Player")->Enabled());
    EXPECT_TRUE(Object("Pad")->ActiveSelf());
    EXPECT_EQ(engine->App().vibrations, 0);
    EXPECT_FALSE(Get<LoadingGame>("Player")->IsInvoking("Ready"));
}

TEST_F(PlayerCapture, TheCapturedPlayerCannotMove) {
    LoadScene(CaptureScene());
    engine->GetInput().ConnectGamepad("pad");
    Frames(2);
    Touch();
    engine->GetInput().SetAxis("Vertical", 1);
    const Vec3 before = Object("Player")->GetTransform().Position();
    Frames(30);
    EXPECT_EQ(Object("Player")->GetTransform().Position(), before);
}

TEST_F(PlayerCapture, EndsInTheLoseScene) {
    LoadScene(CaptureScene("one"));
    Frames(2);
    Touch();
    EXPECT_EQ(Get<LoadingGame>("Player")->scene, "one");
    EXPECT_EQ(Status()->ldg.Get(), Get<LoadingGame>("Player"));
    Seconds(1.1);
    EXPECT_EQ(engine->SceneName(), "one");
}

// ---- the camera ----

class PlayerCaptureCamera : public PlayerStatusTest {};

TEST_F(PlayerCaptureCamera, TurnsToTheFaceByAFifthOfASecondsShareEachFrame) {
    LoadScene(CaptureScene());  // "lose" is not in the test build list, so the scene stays
    Frames(2);
    Status()->GetVidadudFace();
    ASSERT_EQ(Status()->vidadudFace.Get(), &Object("Figure/Face")->GetTransform());
    Touch();
    float previous = AngleToFace();
    ASSERT_GT(previous, 20);
    Frames(1);
    // Each frame closes dt x 5 of the remaining turn.
    EXPECT_NEAR(AngleToFace(), previous * (1 - kDt * 5), 0.05f);
    for (int i = 0; i < 60; ++i) {
        previous = AngleToFace();
        Frames(1);
        EXPECT_LT(AngleToFace(), previous);
    }
    EXPECT_LT(AngleToFace(), 2.0f);
    EXPECT_GT(Camera().Forward().y, 0.5f);  // it pitches up to the face too
}

TEST_F(PlayerCaptureCamera, WithoutAFaceTheCameraStaysAndTheLoseSceneComes) {
    struct Case { const char* name; bool registerThenForget; };
    const std::array<Case, 2> cases{{{"never registered", false}, {"registered then forgotten", true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(CaptureScene("one"));
        Frames(2);
        if (c.registerThenForget) {
            Status()->GetVidadudFace();
            Status()->DeleteVidadudFace();
        }
        EXPECT_EQ(Status()->vidadudFace.Get(), nullptr);
        const Quat before = Camera().Rotation();
        Touch();
        Frames(20);
        EXPECT_EQ(Camera().Rotation(), before);
        Seconds(1);
        EXPECT_EQ(engine->SceneName(), "one");
    }
}

TEST_F(PlayerCaptureCamera, BeforeTheCaptureNothingTurnsOrLoads) {
    LoadScene(CaptureScene());
    Frames(2);
    Status()->GetVidadudFace();
    const Quat before = Camera().Rotation();
    Frames(30);
    EXPECT_EQ(Camera().Rotation(), before);
    EXPECT_FALSE(Get<LoadingGame>("Player")->IsInvoking("Ready"));
}

}  // namespace
}  // namespace nw::test
