// The capture's framing: the figure's stoop brings its head to where the template's face object
// stands, low and close enough for the camera that turns to the face to look it in the face.
#include <gtest/gtest.h>

#include "engine/animation/look_at.h"
#include "engine/core/assets.h"
#include "game/figure/figure_motion.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class FigureCapture : public EngineTest {
protected:
    FigureCapture() : EngineTest(NW_GAME_DIR) {}
};

TEST_F(FigureCapture, TheStoopPutsTheHeadWhereTheFaceObjectIs) {
    LoadScene(R"({"objects": []})");
    std::string problem;
    TemplateAsset* figure = engine->GetAssets().FindTemplate("zovozevadu", problem);
    ASSERT_NE(figure, nullptr) << problem;
    GameObject* copy = Scene::Instantiate(*figure, {}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    const GameObject* face = copy->FindChild("Face");
    ASSERT_NE(face, nullptr);
    const Vec3 facePlace = face->GetTransform().LocalPosition();

    // The moment the fade comes, a second after the catch, at the slowest playback a card gives.
    anim::FigureMotion motion;
    anim::MotionInput scream;
    scream.scream = true;
    scream.speed = 0.85f;
    anim::LocalPose local;
    anim::ModelPose model;
    motion.Advance(scream, 1.0f / 60);
    anim::MotionInput after = scream;
    after.scream = false;
    for (int i = 1; i < 60; ++i) motion.Advance(after, 1.0f / 60);
    motion.Evaluate(local);
    anim::SolveForward(anim::FigureRig(), local, model);
    const Vec3 head = anim::HeadCentre(anim::FigureRig(), model);
    EXPECT_LT(Vec3::Distance(head, facePlace), 0.08f) << "head at " << head.x << ", " << head.y << ", " << head.z;
    // Stooped to just above a standing player's eyes (1.72 m), and leaning out over him.
    EXPECT_LT(head.y, 2.05f);
    EXPECT_GT(head.z, 0.2f);
}

}  // namespace
}  // namespace nw::test
