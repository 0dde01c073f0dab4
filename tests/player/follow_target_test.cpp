// FollowTarget keeps its offset from the player it found by tag; HideInterfaceWhenController
// hides the touch controls in the frame a pad connects and shows them when it goes.
#include "player/follow_target.h"

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class FollowAndHide : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [
          {"name": "Player", "tag": "Player", "position": [3, 0, 4]},
          {"name": "Lamp", "rotation": [0, 30, 0], "components": [
             {"type": "FollowTarget", "offset": [0, 2, -1], "isPalyerAsTarget": true}]},
          {"name": "Canvas", "components": [{"type": "HideInterfaceWhenController", "myInterface": "Canvas/Touch"}],
           "children": [{"name": "Touch"}]}]})");
    }
};

TEST_F(FollowAndHide, TheFollowerKeepsItsOffsetFromThePlayerAndItsOwnRotation) {
    Frames(1);
    Object("Player")->GetTransform().SetPosition({-5, 1, 10});
    Frames(1);
    const Transform& lamp = Object("Lamp")->GetTransform();
    EXPECT_NEAR(Vec3::Distance(lamp.Position(), {-5, 3, 9}), 0, 1e-5);
    EXPECT_NEAR(lamp.EulerAngles().y, 30, 1e-3);
}

TEST_F(FollowAndHide, TheTouchControlsHideWhileAPadIsConnected) {
    Frames(1);
    EXPECT_TRUE(Object("Canvas/Touch")->ActiveSelf());
    engine->GetInput().ConnectGamepad("Pad");
    Frames(1);
    EXPECT_FALSE(Object("Canvas/Touch")->ActiveSelf());
    engine->GetInput().DisconnectGamepad("Pad");
    Frames(1);
    EXPECT_TRUE(Object("Canvas/Touch")->ActiveSelf());
}

}  // namespace
}  // namespace nw::test
