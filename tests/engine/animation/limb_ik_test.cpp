// The two-bone solver on the figure's legs and arms, from the idle pose (knees and elbows a little
// bent) and from the rest pose (every limb straight, so the bending plane must be chosen).
#include "engine/animation/limb_ik.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/figure/figure_clips.h"

namespace nw::anim {
namespace {

float QuatCloseness(Quat a, Quat b) { return std::fabs(Quat::Dot(a.Normalized(), b.Normalized())); }

// The figure's limb that starts at `upper` (a thigh or an upper arm).
const Limb& LimbOf(int upper) {
    for (const Limb& l : FigureRig().limbs) {
        if (l.upper == upper) return l;
    }
    ADD_FAILURE() << "no limb starts at bone " << upper;
    return FigureRig().limbs[0];
}

class LimbIk : public ::testing::Test {
protected:
    void StartFrom(bool idle) {
        if (idle) EvaluateClip(Clip::Idle, {}, local);
        SolveForward(FigureRig(), local, model);
        before = local;
    }
    // Solves one limb and poses the result.
    ModelPose Solve(int upper, const LimbGoal& goal) {
        SolveLimb(FigureRig(), LimbOf(upper), goal, model, local);
        ModelPose after;
        SolveForward(FigureRig(), local, after);
        return after;
    }
    static float Reach(int upper) {
        return -FigureRig()[upper + 1].offset.y - FigureRig()[upper + 2].offset.y;
    }

    LocalPose local;
    LocalPose before;
    ModelPose model;
};

struct ReachCase {
    int upper;
    Vec3 move;  // from the limb's animated end to the goal, metres
    bool idle;
};

TEST_F(LimbIk, EndLandsOnAReachableGoal) {
    const ReachCase cases[] = {
        {kLeftUpperLeg, {0, 0.3f, 0.1f}, true},   {kRightUpperLeg, {0.05f, 0.5f, -0.2f}, true},
        {kLeftUpperLeg, {0, 0.3f, 0}, false},     {kRightUpperLeg, {0, 0.01f, 0.02f}, false},
        {kLeftUpperArm, {0, 0.4f, 0.3f}, true},   {kRightUpperArm, {0.2f, 0.6f, 0.1f}, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << FigureRig()[c.upper].name << (c.idle ? " from idle" : " from rest"));
        local = LocalPose{};
        StartFrom(c.idle);
        const Vec3 goal = model.start[c.upper + 2] + c.move;
        ModelPose after = Solve(c.upper, {goal, 1, {}, 0});
        EXPECT_LT(Vec3::Distance(after.start[c.upper + 2], goal), 1e-3f);
        // The hip or shoulder stays where it was.
        EXPECT_LT(Vec3::Distance(after.start[c.upper], model.start[c.upper]), 1e-5f);
    }
}

TEST_F(LimbIk, UnreachableGoalStretchesTheLimbStraightTowardsIt) {
    const Vec3 goals[] = {{0.3f, -3, 2}, {0, 10, 0}, {-50, 1, -50}};
    for (int upper : {int(kLeftUpperLeg), int(kRightUpperArm)}) {
        for (Vec3 goal : goals) {
            local = LocalPose{};
            StartFrom(true);
            ModelPose after = Solve(upper, {goal, 1, {}, 0});
            const Vec3 root = after.start[upper], end = after.start[upper + 2];
            ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z));
            EXPECT_NEAR(Vec3::Distance(root, end), Reach(upper), 1e-3f);
            EXPECT_GT(Vec3::Dot((end - root).Normalized(), (goal - root).Normalized()), 0.9999f);
        }
    }
}

TEST_F(LimbIk, WeightsScaleTheCorrection) {
    StartFrom(true);
    const Vec3 animated = model.start[kLeftFoot];
    const Vec3 goal = animated + Vec3{0.1f, 0.4f, 0.2f};
    // Weight 0 leaves the clip's rotations exactly.
    Solve(kLeftUpperLeg, {goal, 0, Quat::Euler(40, 0, 0), 0});
    for (int i = 0; i < kBoneCount; ++i) EXPECT_EQ(local.rotation[i], before.rotation[i]) << FigureRig()[i].name;
    // Half weight: half way from the clip's place to the goal.
    ModelPose half = Solve(kLeftUpperLeg, {goal, 0.5f, {}, 0});
    EXPECT_LT(Vec3::Distance(half.start[kLeftFoot], (animated + goal) * 0.5f), 1e-3f);
}

TEST_F(LimbIk, StraightLimbsBendTheNaturalWay) {
    StartFrom(false);
    // Lifting a straight leg's ankle pushes the knee forward; lifting a straight arm's wrist
    // pushes the elbow back.
    ModelPose leg = Solve(kRightUpperLeg, {model.start[kRightFoot] + Vec3{0, 0.4f, 0}, 1, {}, 0});
    EXPECT_GT(leg.start[kRightLowerLeg].z, model.start[kRightLowerLeg].z + 0.1f);
    ModelPose arm = Solve(kLeftUpperArm, {model.start[kLeftHand] + Vec3{0, 0.4f, 0}, 1, {}, 0});
    EXPECT_LT(arm.start[kLeftLowerArm].z, model.start[kLeftLowerArm].z - 0.1f);
}

TEST_F(LimbIk, RotationWeightTurnsTheEndBone) {
    StartFrom(true);
    const Quat goal = Quat::Euler(-30, 20, 10);
    ModelPose full = Solve(kRightUpperLeg, {{}, 0, goal, 1});
    EXPECT_GT(QuatCloseness(full.rotation[kRightFoot], goal), 1 - 1e-5f);
    // Turning the foot alone does not move the ankle.
    EXPECT_LT(Vec3::Distance(full.start[kRightFoot], model.start[kRightFoot]), 1e-4f);
}

}  // namespace
}  // namespace nw::anim
