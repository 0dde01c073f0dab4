// VidadudExample: the face distortion cycle on game time, and the gaze that turns towards its
// target at a bounded rate in the inverse-kinematics pass.
#include "match/vidadud_example.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class VidadudExampleFigure : public EngineTest {
protected:
    // A figure at the origin facing +z, its head at 2.45 m, the target at `target`.
    void LoadFigure(Vec3 target) {
        LoadScene(R"({"objects": [
            {"name": "Target", "position": [)" + std::to_string(target.x) + ", " + std::to_string(target.y) + ", " +
                  std::to_string(target.z) + R"(]},
            {"name": "Figure", "components": [
                {"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]},
                {"type": "AudioSource", "volume": 0},
                {"type": "VidadudExample", "body": "Figure/Body:SkinnedMeshRenderer", "target": "Target",
                 "head": "Figure/Head"}],
             "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "figure"}]},
                          {"name": "Head", "position": [0, 2.45, 0]}]}]})");
    }
    VidadudExample& Example() { return *Object("Figure")->GetComponent<VidadudExample>(); }
    float Face() { return Object("Figure/Body")->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0); }
    AudioSource& Music() { return *Object("Figure")->GetComponent<AudioSource>(); }
};

TEST_F(VidadudExampleFigure, TheFaceDistortsForTwoAndAHalfSecondsFromTenSecondsOn) {
    LoadFigure({0, 2.45f, 10});
    Seconds(9.9);
    EXPECT_EQ(Face(), 0);
    EXPECT_EQ(Music().volume, 0);

    // 1.25 s after the start the distortion peaks; its sound is at full volume from weight 10 on.
    Seconds(0.1 + 1.25);
    EXPECT_NEAR(Face(), 100, 3);
    EXPECT_EQ(Music().volume, 1);

    // Another 1.25 s and it is over: weight 0, silent, a new pitch and a pause of 3 to 6 s.
    Seconds(1.3);
    EXPECT_NEAR(Face(), 0, 3);
    EXPECT_LE(Music().volume, 0.3f);
    const float now = Time::GameTime();
    EXPECT_GE(Example().timeFace, now - 0.1f + 3);
    EXPECT_LE(Example().timeFace, now + 6);
    EXPECT_GE(Music().pitch, 0.8f);
    EXPECT_LE(Music().pitch, 1);
    Seconds(2.9);
    EXPECT_EQ(Face(), 0);
}

TEST_F(VidadudExampleFigure, NoDistortionWhileItIsSwitchedOff) {
    LoadFigure({0, 2.45f, 10});
    Frames(1);
    Example().faceCh = false;
    Seconds(12);
    EXPECT_EQ(Face(), 0);
    EXPECT_EQ(Example().timeFaceCh, 0);
}

TEST_F(VidadudExampleFigure, TheGazeSwingsRoundToATargetBehindAtItsTurningRate) {
    LoadFigure({0, 2.45f, -10});
    const Vec3 head{0, 2.45f, 0};
    const int frames = 12;  // 0.2 s: 1 radian of the half turn at 5 radians per second
    Frames(frames);
    Vec3 gaze = Example().lookAtPosition - head;
    float turned = std::acos(std::clamp(Vec3::Dot(gaze.Normalized(), Vec3{0, 0, 1}), -1.0f, 1.0f));
    // The set-up runs before the first frame's pass; every pass turns by 5 x 1/60 radians.
    EXPECT_NEAR(turned, 5.0f * frames / 60.0f, 0.02f);
    // The gaze aims 1 m along the figure's facing from the target, and takes that length at once.
    EXPECT_NEAR(gaze.Length(), 9, 0.05f);
    EXPECT_NEAR(Example().lookAtWeight, frames / 60.0f / 0.4f, 1e-3);

    Seconds(1);
    gaze = Example().lookAtPosition - head;
    EXPECT_NEAR(Vec3::Dot(gaze.Normalized(), Vec3{0, 0, -1}), 1, 1e-3);
    EXPECT_EQ(Example().lookAtWeight, 1);
}

}  // namespace
}  // namespace nw::test
