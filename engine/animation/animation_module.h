// Animation in the frame: every active Animator with a rig is advanced by its state machine,
// posed, handed to its components' inverse-kinematics pass, corrected by the goals and look-at
// set there, and published as world-space bones for the drawing backend (FigureBones).
//
// Pure arithmetic on fixed-size arrays, so it runs the same headless; after a figure's first
// frame nothing is allocated (figures' slots are reused as antagonists come and go).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/animation/figure_motion.h"
#include "engine/animation/figure_pose.h"
#include "engine/animation/figure_rig.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/animation.h"

namespace nw {

// A figure's pose this frame, world space.
struct PosedFigure {
    std::array<PosedBone, anim::kBoneCount> bones{};
    std::array<Quat, anim::kBoneCount> rotations{};  // each bone's frame (at rest: the root's)
};

class AnimationModule : public EngineModule {
public:
    AnimationModule(World& world, Log& log) : world_(world), log_(log) {}
    void Animate(float dt) override;

    // The pose of an Animator's rig, or nullptr when it has none or has not been posed yet.
    const PosedFigure* PoseOf(const Animator& animator) const;
    std::span<const PosedBone> BonesOf(const Animator& animator) const;
    // Its state machine (tests and the script runner's curiosity), or nullptr.
    const anim::FigureMotion* MotionOf(const Animator& animator) const;
    int FigureCount() const { return static_cast<int>(figures_.size() - free_.size()); }

private:
    struct Figure {
        Handle animator;
        anim::FigureMotion motion;
        anim::LocalPose local;
        anim::ModelPose model;
        PosedFigure pose;
        bool posed = false;
    };
    const Figure* Find(const Animator& animator) const;
    Figure& Acquire(const Animator& animator);
    void ReleaseGone();
    void Pose(Animator& animator, Figure& figure, float dt);
    // Calls OnAnimatorIK on the Animator's object for each layer with the pass; applies what was
    // set. Returns whether anything moved the pose.
    bool RunIKPass(Animator& animator, Figure& figure, Vec3 rootPosition, Quat rootRotation, Vec3 rootScale);

    World& world_;
    Log& log_;
    std::vector<Figure> figures_;
    std::vector<int> free_;
    std::vector<int> slotOfIndex_;  // by the Animator's handle index; -1 for none
};

}  // namespace nw
