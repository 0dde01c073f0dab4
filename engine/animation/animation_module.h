// Animation in the frame: every active Animator whose `avatar` names a registered rig is advanced
// by the rig's state machine, posed, handed to its components' inverse-kinematics pass, corrected
// by the goals and look-at set there, and published as world-space bones for the drawing backend
// (RendererPose).
//
// A body without an inverse-kinematics layer is evaluated and solved into world space only when
// its pose is first asked for in the frame (the drawing backend asks for the renderers it draws):
// from its state machine as the animation step left it and the root's place kept then, so what
// is handed out is the very pose an eager one would have been, and a body nobody looks at costs
// only the advance of its state machine.
//
// Pure arithmetic on fixed-size arrays, so it runs the same headless; after a body's first
// frame nothing is allocated (bodies' slots and their state machines are reused as bodies come
// and go).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/animation/rig_pose.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/animation.h"

namespace nw {

class AnimationModule : public EngineModule {
public:
    AnimationModule(World& world, Log& log) : world_(world), log_(log) {}
    void Animate(float dt) override;

    // The pose of an Animator's rig, or nullptr when it has none or has not been posed yet.
    const PosedRig* PoseOf(const Animator& animator) const;
    std::span<const PosedBone> BonesOf(const Animator& animator) const;
    // Its state machine (tests and the script runner's curiosity), or nullptr.
    const anim::RigMotion* MotionOf(const Animator& animator) const;
    // How many Animators hold a posed rig's slot.
    int RiggedCount() const { return static_cast<int>(bodies_.size() - free_.size()); }

private:
    struct Body {
        Handle animator;
        const anim::Rig* rig = nullptr;
        std::unique_ptr<anim::RigMotion> motion;
        // Evaluated and solved on demand (see the top of this file); `pending` while this frame's
        // is not yet.
        mutable anim::LocalPose local;
        mutable anim::ModelPose model;
        mutable PosedRig pose;
        Vec3 rootPosition;
        Quat rootRotation;
        Vec3 rootScale;
        bool posed = false;
        mutable bool pending = false;
    };
    // The Animator's registered rig when it can be posed, else nullptr (said once per name).
    const anim::Rig* UsableRig(const Animator& animator);
    const Body* Find(const Animator& animator) const;
    Body& Acquire(const Animator& animator, const anim::Rig& rig);
    void ReleaseGone();
    void Pose(Animator& animator, Body& body, float dt);
    // Publishes the model pose in world space at the kept root, evaluating the state machine and
    // solving first when `solve`.
    static void Publish(const Body& body, bool solve);
    // Calls OnAnimatorIK on the Animator's object for each layer with the pass; applies what was
    // set. Returns whether anything moved the pose.
    bool RunIKPass(Animator& animator, Body& body, Vec3 rootPosition, Quat rootRotation, Vec3 rootScale);

    World& world_;
    Log& log_;
    std::vector<Body> bodies_;
    std::vector<int> free_;
    std::vector<int> slotOfIndex_;  // by the Animator's handle index; -1 for none
    // Rigs already judged, with whether they can be posed, and avatar names said to name none.
    std::vector<std::pair<const anim::Rig*, bool>> judged_;
    std::vector<std::string> unknown_;
};

}  // namespace nw
