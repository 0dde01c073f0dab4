// The visible flag of renderers: inside the view volume of an enabled camera and nearer than its
// far plane, computed in headless runs too.
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Places a small box before a camera, runs a frame through the engine and reads back the flag that
// frame left on the renderer. SetUp loads one camera and one body, and SeenAt does the move, the
// frame and the read for the first three tests. The last test loads a scene of its own and keeps
// renderer pointers across frames, so it sets positions and bounds directly. In all of them a
// change shows in IsVisible() only after Frames() has run.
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
    // The body stays at p afterwards, so a later check that only runs a frame still tests that
    // place.
    bool SeenAt(Vec3 p) {
        Object("Body")->GetTransform().SetPosition(p);
        Frames(1);
        return Get<SkinnedMeshRenderer>("Body")->IsVisible();
    }
};

TEST_F(Visibility, FollowsTheViewVolumeOfTheCamera) {
    // The view angle is vertical: at z = 35 the picture reaches 35 * tan(35°) = 24.5 up and, times
    // 1.7778, 43.6 sideways, so x = 30 is inside and x = 60 outside. The box is 0.6 deep: centred
    // at 102 it starts at 101.7, past the far plane at 100.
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
    // With the camera back on, only the inactive body can account for the next false.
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

// The pass keeps each renderer's world bounds between frames; whatever moves or resizes them
// must still be seen at once.
TEST_F(Visibility, KeptBoundsFollowParentsEditedBoundsAndAChangingList) {
    LoadScene(R"({"objects": [
        {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 100, "aspect": 1}]},
        {"name": "Cart", "position": [0, 0, 20], "children": [
            {"name": "Crate", "components": [{"type": "MeshRenderer", "boundsSize": [1, 1, 1]}]}]},
        {"name": "Post", "position": [0, 0, 30], "components": [{"type": "MeshRenderer", "boundsSize": [1, 1, 1]}]}
    ]})");
    auto* crate = Get<MeshRenderer>("Cart/Crate");
    auto* post = Get<MeshRenderer>("Post");
    Frames(1);
    ASSERT_TRUE(crate->IsVisible() && post->IsVisible());

    Object("Cart")->GetTransform().SetPosition({0, 0, -20});
    Frames(1);
    EXPECT_FALSE(crate->IsVisible()) << "the parent carried it behind the eye";

    // The centre is local to the crate: the cart at z = -20 plus 40 puts the box at z = 20.
    crate->boundsCenter = {0, 0, 40};
    Frames(1);
    EXPECT_TRUE(crate->IsVisible()) << "its bounds were moved in front again";

    crate->boundsCenter = {};
    // The box now spans z from -70 to 30 with the eye inside, though its centre is behind the
    // camera.
    crate->boundsSize = {100, 100, 100};
    Frames(1);
    EXPECT_TRUE(crate->IsVisible()) << "bounds grown round the eye";

    Object("Post")->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // At z = 30 the 60 degree view reaches only 30 * tan(30°) = 17.3 up, well below 24.
    Object("Post")->GetTransform().SetPosition({0, 24, 30});
    Frames(1);
    EXPECT_FALSE(post->IsVisible()) << "shrunk and lifted above the picture";

    // The first renderer of the list goes: the one after it takes its place in the list.
    Scene::Destroy(*Object("Cart"));
    // This frame runs with the shorter list before the post moves back, so bounds left over from
    // either renderer would show in the last check.
    Frames(1);
    Object("Post")->GetTransform().SetLocalScale({1, 1, 1});
    Object("Post")->GetTransform().SetPosition({0, 0, 30});
    Frames(1);
    EXPECT_TRUE(post->IsVisible());
}

}  // namespace
}  // namespace nw::test
