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

// The stored invert turns the pitch round for the pad and the touch drag alike, never the yaw.
TEST_F(Look, InvertTurnsThePitchRoundButNotTheYaw) {
    engine->GetPrefs().SetInt("Assembly_Player_Invert_Look", 1);
    struct Case { const char* what; bool pad; Vec2 aim; };
    for (const Case& c : {Case{"pad", true, {}}, Case{"touch", false, {6, 3}}}) {
        SCOPED_TRACE(c.what);
        LoadScene(kScene);
        if (c.pad) engine->GetInput().ConnectGamepad("Pad");
        engine->GetInput().SetAxis("Mouse X", 0.6f);
        engine->GetInput().SetAxis("Mouse Y", 0.3f);
        Looker().AimDir = c.aim;
        Frames(6);
        const float k = c.pad ? 100 : 10;
        const float dx = c.pad ? 0.6f : c.aim.x;
        const float dy = c.pad ? 0.3f : c.aim.y;
        EXPECT_NEAR(Looker().XRot, dy * k * 6 / 60.0f, 1e-3);  // up on the stick looks down
        EXPECT_NEAR(Yaw(), dx * k * 6 / 60.0f, 1e-3);
        if (c.pad) engine->GetInput().DisconnectGamepad("Pad");
    }
}

// The stored look dead zone goes to the two look axes only; walking keeps the shared one.
TEST_F(Look, TheStoredDeadZoneIsTheLookAxesOwn) {
    EXPECT_FLOAT_EQ(engine->GetInput().StickDeadZone("Mouse X", -1), 0.2f);  // the default
    engine->GetPrefs().SetFloat("Assembly_Player_Look_Dead_Zone", 0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(engine->GetInput().StickDeadZone("Mouse X", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine->GetInput().StickDeadZone("Mouse Y", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine->GetInput().StickDeadZone("Horizontal", -1), -1);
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

    // The stored field of view scales the zoom by its share of the base view, 60: at 90 the
    // stepped target shows half as wide again. Outside 60..100 the store is read limited.
    struct View { float stored; float shown; };
    for (const View& v : {View{90, 90}, View{100, 100}, View{150, 100}, View{20, 60}}) {
        SCOPED_TRACE(v.stored);
        engine->GetPrefs().SetFloat("Assembly_Player_Field_Of_View", v.stored);
        EXPECT_NEAR(zoom.ViewTarget(), stepped * v.shown / 60, 1e-3);
    }
    engine->GetPrefs().SetFloat("Assembly_Player_Field_Of_View", 90);
    Seconds(4);
    EXPECT_NEAR(Cam().fieldOfView, stepped * 1.5f, 0.1);
    engine->GetPrefs().SetFloat("Assembly_Player_Field_Of_View", 60);

    // A menu control's target is not clamped.
    Object("Player/Camera")->GetComponent<ApplyZoom>()->AplyZoomToManager(100);
    Seconds(4);
    EXPECT_NEAR(Cam().fieldOfView, 100, 0.1);
}

}  // namespace
}  // namespace nw::test
