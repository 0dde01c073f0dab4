// The look-at on the idle pose: how far the head turns towards a point behind the figure for
// each clamp, how the body weight shares the turn, and that weight 0 leaves the pose.
#include "engine/animation/look_at.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/figure/figure_clips.h"
#include "engine/animation/rotations.h"

namespace nw::anim {
namespace {

class LookAt : public ::testing::Test {
protected:
    void SetUp() override {
        EvaluateClip(Clip::Idle, {}, local);
        SolveForward(FigureRig(), local, model);
        before = local;
        // Behind the figure and a little to its left, at head height.
        target = HeadCentre(FigureRig(), model) + Vec3{-0.5f, 0, -3};
        angleToTarget =
            AngleBetween(HeadForward(FigureRig(), model), (target - HeadCentre(FigureRig(), model)).Normalized());
    }
    ModelPose Solve(const LookAtGoal& goal) {
        SolveLookAt(FigureRig(), goal, model, local);
        ModelPose after;
        SolveForward(FigureRig(), local, after);
        return after;
    }

    LocalPose local, before;
    ModelPose model;
    Vec3 target;
    float angleToTarget = 0;
};

TEST_F(LookAt, HeadTurnsTowardsATargetBehindAsFarAsTheClampAllows) {
    for (float clamp : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(clamp);
        local = before;
        ModelPose after = Solve({target, 1, 0, 1, clamp});
        const float expected = std::fmin(angleToTarget, (1 - clamp) * kPi);
        const Vec3 was = HeadForward(FigureRig(), model), now = HeadForward(FigureRig(), after);
        EXPECT_NEAR(AngleBetween(was, now), expected, 0.01f);
        if (expected > 0.1f) {
            // Towards the target's side (its left) and nearer to it than before.
            EXPECT_LT(now.x, was.x);
            const Vec3 toTarget = (target - HeadCentre(FigureRig(), after)).Normalized();
            EXPECT_GT(Vec3::Dot(now, toTarget), Vec3::Dot(was, toTarget));
        }
    }
}

TEST_F(LookAt, BodyWeightTurnsTheChestWithTheHead) {
    const float body = 0.8f;
    ModelPose after = Solve({target, 1, body, 1, 0});
    // The body takes up to half the turn; the head completes it.
    const Vec3 chestWas = model.rotation[kChest] * Vec3::Forward(), chestNow = after.rotation[kChest] * Vec3::Forward();
    EXPECT_NEAR(AngleBetween(chestWas, chestNow), angleToTarget * body * 0.5f, 0.01f);
    EXPECT_NEAR(AngleBetween(HeadForward(FigureRig(), model), HeadForward(FigureRig(), after)), angleToTarget, 0.01f);
    // The hips stay.
    EXPECT_EQ(local.rotation[kHips], before.rotation[kHips]);
}

TEST_F(LookAt, ZeroWeightLeavesThePose) {
    Solve({target, 0, 1, 1, 0});
    for (int i = 0; i < kBoneCount; ++i) EXPECT_EQ(local.rotation[i], before.rotation[i]) << FigureRig()[i].name;
}

}  // namespace
}  // namespace nw::anim
