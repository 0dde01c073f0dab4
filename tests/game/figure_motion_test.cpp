// The figure's state machine at the fixed 1/60 s step: which clip the parameters choose, the
// crouch's height, the scream played once per trigger, cross-fades and the playback speed.
#include "game/figure/figure_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/rotations.h"

namespace nw::anim {
namespace {

// Drives a FigureMotion on its own, with no scene or engine, by handing it a MotionInput for each
// frame. The fixture's Frame carries the input through to a solved skeleton, so tests read the
// state from motion, bone rotations from local and joint positions from model. These three persist
// between calls, so within a test each run continues from the pose and state the last one left.
constexpr float kStep = 1.0f / 60;

class FigureMotionStates : public ::testing::Test {
protected:
    void Run(const MotionInput& in, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 1.5 s gives 90, and a
        // product just under a whole number does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame(in);
    }
    void Frame(const MotionInput& in) {
        motion.Advance(in, kStep);
        motion.Evaluate(local);
        SolveForward(FigureRig(), local, model);
    }
    // The largest angle a thigh makes with straight down over one second.
    float ThighSwing(const MotionInput& in) {
        float most = 0;
        for (int i = 0; i < 60; ++i) {
            Frame(in);
            most = std::max(most, AngleBetween((model.End(kLeftUpperLeg) - model.start[kLeftUpperLeg]).Normalized(),
                                               {0, -1, 0}));
        }
        return most;
    }

    FigureMotion motion;
    LocalPose local;
    ModelPose model;
};

MotionInput RunAt(float metresPerSecond) {
    MotionInput in;
    in.run = metresPerSecond;
    return in;
}

TEST_F(FigureMotionStates, ParametersChooseTheClip) {
    MotionInput runFlag;
    runFlag.run = 1;
    // Marks run as a bool, so its 1 must choose the Run clip and not count as a slow pace.
    runFlag.runIsFlag = true;
    MotionInput walkFlag;
    walkFlag.walk = true;
    MotionInput crouching = RunAt(kRunSpeed);
    crouching.crouching = true;
    const struct {
        const char* what;
        MotionInput in;
        Clip clip;
    } cases[] = {
        {"standing", {}, Clip::Idle},
        {"walking pace", RunAt(kWalkSpeed), Clip::Walk},
        {"running pace", RunAt(kRunSpeed), Clip::Run},
        {"bool Run", runFlag, Clip::Run},
        {"bool Walk", walkFlag, Clip::Walk},
        {"isCrouching wins over Run", crouching, Clip::Crouch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh motion keeps the previous case's clip and fade out of this one.
        motion = FigureMotion{};
        Run(c.in, 1.5f);
        EXPECT_EQ(motion.DominantClip(), c.clip);
    }
}

TEST_F(FigureMotionStates, FasterGaitsSwingTheLegsFurther) {
    const float idle = ThighSwing({});
    // The motion is not reset between measurements, so this second starts from idle and the next
    // one from the walk.
    const float walk = ThighSwing(RunAt(kWalkSpeed));
    const float run = ThighSwing(RunAt(kRunSpeed));
    EXPECT_LT(idle, walk);
    EXPECT_LT(walk, run);
}

TEST_F(FigureMotionStates, CrouchLowersTheHipsAndKeepsTheFeetDown) {
    // Fills model once, since the standing heights are read from it.
    Frame({});
    const float standingHips = model.start[kHips].y, standingAnkle = model.start[kLeftFoot].y;
    MotionInput in;
    in.crouching = true;
    Frame(in);
    // A cross-fade, not a jump.
    EXPECT_GT(model.start[kHips].y, standingHips - kCrouchDrop * 0.5f);
    Run(in, kCrossFade + 0.5f);
    EXPECT_NEAR(model.start[kHips].y, standingHips - kCrouchDrop, 0.02f);
    EXPECT_NEAR(model.start[kLeftFoot].y, standingAnkle, 0.03f);
    EXPECT_NEAR(model.start[kRightFoot].y, standingAnkle, 0.03f);
    // Standing up again.
    Run({}, kCrossFade + 0.5f);
    EXPECT_NEAR(model.start[kHips].y, standingHips, 0.02f);
}

TEST_F(FigureMotionStates, ScreamPlaysOncePerTriggerThenReturns) {
    MotionInput trigger;
    trigger.scream = true;
    Frame(trigger);
    EXPECT_EQ(motion.State(), FigureState::Scream);
    // A second trigger in the middle is spent without starting it again.
    Run({}, kScreamLength / 2);
    Frame(trigger);
    int frames = 0;
    while (motion.State() == FigureState::Scream && frames < 600) {
        Frame({});
        ++frames;
    }
    // The second trigger falls halfway, so about half the scream's frames remain; a restart would
    // leave nearly all of them. The 600-frame cap ends the loop if the scream never does.
    EXPECT_NEAR(frames, (kScreamLength / 2) * 60, 2);
    EXPECT_EQ(motion.State(), FigureState::Locomotion);
}

TEST_F(FigureMotionStates, PlaybackSpeedScalesClipTime) {
    MotionInput walk = RunAt(kWalkSpeed);
    MotionInput fast = walk;
    fast.speed = 2;
    FigureMotion normal;
    LocalPose normalPose;
    // 50 frames at speed 2 and 100 at normal speed both cover 100/60 s of clip time, about 1.67 s.
    for (int i = 0; i < 50; ++i) {
        Frame(fast);
        normal.Advance(walk, kStep);
        normal.Advance(walk, kStep);
    }
    normal.Evaluate(normalPose);
    for (int i = 0; i < kBoneCount; ++i) {
        // A quaternion and its negative are the same rotation, hence fabs. The dot is the cosine
        // of half the angle between them, so this bound allows about 0.5 degrees.
        EXPECT_GT(std::fabs(Quat::Dot(local.rotation[i], normalPose.rotation[i])), 1 - 1e-5f) << FigureRig()[i].name;
    }
    // The same number of frames at normal speed is elsewhere in the cycle.
    FigureMotion sameFrames;
    LocalPose sameFramesPose;
    for (int i = 0; i < 50; ++i) sameFrames.Advance(walk, kStep);
    sameFrames.Evaluate(sameFramesPose);
    // Here the thigh must differ by more than about 5 degrees, which shows the match above is not
    // just a leg that hardly moves.
    EXPECT_LT(std::fabs(Quat::Dot(local.rotation[kLeftUpperLeg], sameFramesPose.rotation[kLeftUpperLeg])), 1 - 1e-3f);
}

}  // namespace
}  // namespace nw::anim
