// The visible flag of renderers: inside the view volume of an enabled camera and nearer than its
// far plane, computed in headless runs too.
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class Visibility : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [
            {"name": "Eye", "position": [0, 1.7, 0],
             "components": [{"type": "Camera", "fieldOfView": 70, "farClipPlane": 100, "aspect": 1.7778}]},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "boundsSize": [0.6, 2.4, 0.6]}]}
        ]})");
    }
    bool SeenAt(Vec3 p) {
        Object("Body")->GetTransform().SetPosition(p);
        Frames(1);
        return Get<SkinnedMeshRenderer>("Body")->IsVisible();
    }
};

TEST_F(Visibility, FollowsTheViewVolumeOfTheCamera) {
    struct Case {
        Vec3 position;
        bool seen;
        const char* what;
    } cases[] = {
        {{0, 1.2f, 35}, true, "straight ahead"},
        {{0, 1.2f, -35}, false, "behind"},
        {{0, 1.2f, 99}, true, "just inside the far plane"},
        {{0, 1.2f, 102}, false, "beyond the far plane"},
        {{30, 1.2f, 35}, true, "off to the side, inside the wide picture"},
        {{60, 1.2f, 35}, false, "outside the left and right edges"},
        {{0, 40, 35}, false, "far above the top edge"},
        {{0, 1.2f, 0.1f}, true, "touching the eye"},
    };
    for (const Case& c : cases) EXPECT_EQ(SeenAt(c.position), c.seen) << c.what;
}

TEST_F(Visibility, NeedsAnEnabledCameraAndAnActiveRenderer) {
    ASSERT_TRUE(SeenAt({0, 1.2f, 20}));
    Get<Camera>("Eye")->SetEnabled(false);
    EXPECT_FALSE(SeenAt({0, 1.2f, 20})) << "no camera looks";
    Get<Camera>("Eye")->SetEnabled(true);
    Object("Body")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Get<SkinnedMeshRenderer>("Body")->IsVisible()) << "a hidden body is not seen";
}

TEST_F(Visibility, TurningTheCameraAwayHidesTheBody) {
    ASSERT_TRUE(SeenAt({0, 1.2f, 20}));
    Object("Eye")->GetTransform().SetRotation(Quat::Euler(0, 180, 0));
    EXPECT_FALSE(SeenAt({0, 1.2f, 20}));
    EXPECT_TRUE(SeenAt({0, 1.2f, -20}));
}

}  // namespace
}  // namespace nw::test
