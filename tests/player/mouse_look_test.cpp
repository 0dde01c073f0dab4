// MouseLook and ZoomManager in the real frame loop: the look turns body and camera from the pad's
// axes or the touch drag by the stored sensitivity, stops at its pitch limits and leaves a frozen
// player's camera alone; the zoom eases the field of view towards its stepped target.
#include "player/mouse_look.h"

#include "platform/time.h"
#include "player/zoom_manager.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Player", "components": [{"type": "CharacterController"}],
   "children": [{"name": "Camera", "position": [0, 0.7, 0], "components": [
      {"type": "Camera", "fieldOfView": 60},
      {"type": "MouseLook", "Player": "Player"},
      {"type": "ZoomManager", "mobileCamera": "Player/Camera"},
      {"type": "ApplyZoom"}]}]}]})";

class Look : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(kScene);
        Frames(1);
    }
    float Yaw() { return Object("Player")->GetTransform().EulerAngles().y; }
    MouseLook& Looker() { return *Object("Player/Camera")->GetComponent<MouseLook>(); }
    Camera& Cam() { return *Object("Player/Camera")->GetComponent<Camera>(); }
};

TEST_F(Look, PadAxesTurnTheBodyAndPitchTheCameraBySensitivity) {
    engine->GetPrefs().SetFloat("Assembly_Player_Sensitivity", 0.5f);
    engine->GetInput().ConnectGamepad("Pad");
    engine->GetInput().SetAxis("Mouse X", 0.6f);
    engine->GetInput().SetAxis("Mouse Y", 0.3f);
    Frames(10);
    // 0.6 x 0.5 x 100 degrees a second for 10 frames; upward look lowers the pitch.
    EXPECT_NEAR(Yaw(), 0.6f * 0.5f * 100 * 10 / 60.0f, 1e-3);
    EXPECT_NEAR(Looker().XRot, -0.3f * 0.5f * 100 * 10 / 60.0f, 1e-3);
    const Quat local = Object("Player/Camera")->GetTransform().LocalRotation();
    EXPECT_LT(Quat::Angle(local, Quat::Euler(Looker().XRot, 0, 0)), 0.01f);

    // Held on, the pitch stops at 85 degrees up; the other way at 65 down.
    Frames(600);
    EXPECT_EQ(Looker().XRot, -85);
    engine->GetInput().SetAxis("Mouse Y", -1);
    Frames(300);
    EXPECT_EQ(Looker().XRot, 65);
}

TEST_F(Look, WithoutAPadTheTouchDragTurnsAtATenthOfThePadsFactor) {
    engine->GetInput().SetAxis("Mouse X", 1);  // no pad: the axes are not read
    Looker().AimDir = {12, 0};
    Frames(6);
    EXPECT_NEAR(Yaw(), 12 * 1.0f * 10 * 6 / 60.0f, 1e-3);
}

TEST_F(Look, NoTurnAtSensitivityZeroWhilePausedOrWhileTheBodyIsFrozen) {
    engine->GetInput().ConnectGamepad("Pad");
    engine->GetInput().SetAxis("Mouse X", 1);
    engine->GetPrefs().SetFloat("Assembly_Player_Sensitivity", 0);
    Frames(5);
    EXPECT_EQ(Yaw(), 0);

    engine->GetPrefs().SetFloat("Assembly_Player_Sensitivity", 1);
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(Yaw(), 0);
    Time::SetTimeScale(1);

    // A capture switches the controller off and turns the camera itself; the look keeps out.
    Object("Player")->GetComponent<CharacterController>()->SetEnabled(false);
    Object("Player/Camera")->GetTransform().SetLocalRotation(Quat::Euler(0, 40, 0));
    Frames(5);
    EXPECT_EQ(Yaw(), 0);
    EXPECT_LT(Quat::Angle(Object("Player/Camera")->GetTransform().LocalRotation(), Quat::Euler(0, 40, 0)), 0.01f);
}

TEST_F(Look, ZoomButtonsStepTheTargetAndTheViewEasesTowardsIt) {
    ZoomManager& zoom = *Object("Player/Camera")->GetComponent<ZoomManager>();
    const float fov = Cam().fieldOfView;
    engine->GetInput().SetButton("ZoomPlus", true);
    Frames(1);
    // One press moves the target a sixtieth of the way to the narrowest view, once.
    const float stepped = 50 + (15 - 50) / 60.0f;
    EXPECT_NEAR(zoom.finalZoom, stepped, 1e-4);
    EXPECT_NEAR(Cam().fieldOfView, fov + (stepped - fov) * 5 / 60.0f, 1e-3);
    Frames(5);
    EXPECT_NEAR(zoom.finalZoom, stepped, 1e-4);

    // A menu control's target is not clamped.
    Object("Player/Camera")->GetComponent<ApplyZoom>()->AplyZoomToManager(100);
    Seconds(4);
    EXPECT_NEAR(Cam().fieldOfView, 100, 0.1);
}

}  // namespace
}  // namespace nw::test
