/*
 * Steps each active Animator's state machine once a frame and turns the result into world-space
 * bones. Every body lives in a slot found through its Animator's handle index; slots of vanished
 * Animators are released before the walk and reused. A body without an IK layer stops after the
 * advance and is left pending, so the first reader of its pose pays for evaluating and solving it.
 * A body with one is evaluated at once, corrected by the goals its components set, and published
 * within the same step.
 */
#include "engine/animation/animation_module.h"

#include <cmath>
#include <algorithm>
#include <exception>

#include "engine/animation/limb_ik.h"
#include "engine/animation/look_at.h"
#include "engine/core/strings.h"

namespace nw {

namespace {

// A goal that is not a number is dropped rather than spread through the whole pose.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// An axis scaled to nearly nothing gives 0 instead of infinity: (4, 3, 5) divided by (2, 0, 1) is
// (2, 0, 5).
Vec3 DivideSafe(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

const AnimationModule::Body* AnimationModule::Find(const Animator& animator) const {
    const Handle h = animator.GetHandle();
    if (h.index >= slotOfIndex_.size()) return nullptr;
    const int slot = slotOfIndex_[h.index];
    // Handle indexes are reused, so the whole handle is compared; otherwise a new Animator could
    // be given the pose of the one that held its index before.
    if (slot < 0 || !(bodies_[slot].animator == h)) return nullptr;
    return &bodies_[slot];
}

// The name is looked up on every call, so a rig registered later is picked up even after its name
// was reported unknown. Verdicts are kept by the rig's address, so a rig changed in place is not
// judged again.
const anim::Rig* AnimationModule::UsableRig(const Animator& animator) {
    const anim::Rig* rig = Rigs().Find(animator.avatar);
    auto say = [&](const std::string& problem) {
        log_.Write(Log::Level::Error, "animation: " + animator.GetGameObject().Path() + ":Animator, field avatar: " +
                                          Quote(animator.avatar) + " " + problem + "; it is not posed");
    };
    if (!rig) {
        if (std::find(unknown_.begin(), unknown_.end(), animator.avatar) == unknown_.end()) {
            unknown_.push_back(animator.avatar);
            say("names no registered rig");
        }
        return nullptr;
    }
    for (const auto& [judged, usable] : judged_) {
        if (judged == rig) return usable ? rig : nullptr;
    }
    // First sight of this rig: judged once, and a broken one said once.
    const std::string problem = anim::RigProblem(*rig);
    judged_.emplace_back(rig, problem.empty());
    if (!problem.empty()) say("is a broken rig (" + problem + ")");
    return problem.empty() ? rig : nullptr;
}

AnimationModule::Body& AnimationModule::Acquire(const Animator& animator, const anim::Rig& rig) {
    // The lookup is const because the pose readers share it; the bodies themselves belong to this
    // non-const module.
    Body* f = const_cast<Body*>(Find(animator));
    if (!f) {
        const Handle h = animator.GetHandle();
        int slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<int>(bodies_.size());
            bodies_.emplace_back();
        }
        if (h.index >= slotOfIndex_.size()) slotOfIndex_.resize(h.index + 1, -1);
        slotOfIndex_[h.index] = slot;
        f = &bodies_[slot];
        f->animator = h;
        f->posed = false;
        // A slot of the same rig keeps its state machine: starting it again allocates nothing.
        if (f->rig == &rig && f->motion) {
            f->motion->Reset();
            return *f;
        }
    } else if (f->rig == &rig) {
        return *f;
    }
    // Reached by a new body and by one whose avatar now names another rig. A state machine belongs
    // to one rig, so it is made afresh, and the old pose is withheld until the next one is made.
    f->rig = &rig;
    f->motion = rig.makeMotion();
    f->posed = false;
    return *f;
}

void AnimationModule::ReleaseGone() {
    World& world = world_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Body& f = bodies_[i];
        // An empty handle marks a slot that is already free; skipping it keeps the slot from
        // entering the free list twice and being given to two Animators.
        if (!f.animator || world.Resolve(f.animator, TypeIdOf<Animator>())) continue;
        // The index may already name a newer Animator's slot.
        if (f.animator.index < slotOfIndex_.size() && slotOfIndex_[f.animator.index] == static_cast<int>(i)) {
            slotOfIndex_[f.animator.index] = -1;
        }
        f.animator = {};
        f.posed = false;
        free_.push_back(static_cast<int>(i));
    }
}

void AnimationModule::Animate(float dt) {
    ReleaseGone();
    World& world = world_;
    // By index: a template copied during an IK pass adds Animators to the list being walked.
    for (size_t i = 0; i < world.ComponentsOfType(TypeIdOf<Animator>()).size(); ++i) {
        auto* a = static_cast<Animator*>(world.ComponentsOfType(TypeIdOf<Animator>())[i]);
        if (a->avatar.empty() || !a->IsActiveAndEnabled()) continue;
        if (const anim::Rig* rig = UsableRig(*a)) Pose(*a, Acquire(*a, *rig), dt);
    }
}

void AnimationModule::Pose(Animator& a, Body& f, float dt) {
    if (!f.motion) return;
    f.motion->Advance(a, dt);

    const Transform& t = a.GetTransform();
    f.rootPosition = t.Position();
    f.rootRotation = t.Rotation();
    f.rootScale = t.LossyScale();
    f.posed = true;
    f.pending = true;
    bool ikLayer = false;
    for (const AnimatorLayer& l : a.layers) ikLayer = ikLayer || l.ikPass;
    if (!ikLayer) return;
    // The pass reads this frame's ankles and wrists, and its goals change the pose.
    f.motion->Evaluate(f.local);
    anim::SolveForward(*f.rig, f.local, f.model);
    // The solvers write only the local pose, so the model pose is rebuilt before it is published.
    // Publishing must not evaluate here, as that would overwrite the IK corrections with the plain
    // animation.
    if (RunIKPass(a, f, f.rootPosition, f.rootRotation, f.rootScale)) anim::SolveForward(*f.rig, f.local, f.model);
    Publish(f, false);
}

void AnimationModule::Publish(const Body& f, bool solve) {
    const anim::Rig& rig = *f.rig;
    if (solve) {
        f.motion->Evaluate(f.local);
        anim::SolveForward(rig, f.local, f.model);
    }
    const Vec3 p = f.rootPosition, s = f.rootScale;
    const Quat q = f.rootRotation;
    // A bone's radius is a single number, so it takes the mean size of the three axes: a scale of
    // (2, 2, -5) gives 3.
    const float radiusScale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3;
    const int n = rig.BoneCount();
    f.pose.rig = &rig;
    f.pose.count = n;
    for (int i = 0; i < n; ++i) {
        // Local to world is scale, then rotation, then translation. With no rotation, scale 2 and
        // the root at (1, 0, 0), a start of (0, 3, 0) lands at (1, 6, 0).
        f.pose.bones[i] = {p + q * Vec3::Scale(s, f.model.start[i]), p + q * Vec3::Scale(s, f.model.End(i)),
                           rig[i].radius * radiusScale};
        f.pose.rotations[i] = q * f.model.rotation[i];
    }
    // Further reads in the same frame reuse this pose.
    f.pending = false;
}

bool AnimationModule::RunIKPass(Animator& a, Body& f, Vec3 p, Quat q, Vec3 s) {
    const anim::Rig& rig = *f.rig;
    std::array<Vec3, kAvatarIKGoalCount> positions;
    std::array<Quat, kAvatarIKGoalCount> rotations;
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        // A goal the rig has no limb for reads the root.
        const int end = rig.limbs[g].end;
        positions[g] = end >= 0 ? p + q * Vec3::Scale(s, f.model.start[end]) : p;
        rotations[g] = end >= 0 ? q * f.model.rotation[end] : q;
    }
    // Must come before the callbacks: it opens the goals for writing and gives components the
    // animated hands and feet to read.
    a.BeginIKPass(positions, rotations);
    GameObject& owner = a.GetGameObject();
    for (size_t layer = 0; layer < a.layers.size(); ++layer) {
        if (!a.layers[layer].ikPass) continue;
        // By index: a component added during the pass must not invalidate the walk.
        for (size_t k = 0; k < owner.Components().size(); ++k) {
            Component& c = *owner.Components()[k];
            if (!c.Enabled()) continue;
            // A throwing component is logged and the walk goes on, so the others still get their
            // call and the pass is still closed below.
            try {
                c.OnAnimatorIK(static_cast<int>(layer));
            } catch (const std::exception& e) {
                log_.Write(Log::Level::Error, owner.Path() + ":" + c.Type().name +
                                                              " threw in OnAnimatorIK: " + e.what());
            }
        }
    }

    // Goals arrive in world space; the solvers work in the rig's own space.
    const Quat toRig = q.Inverse();
    // Exact reverse of the mapping used when publishing: subtract the root, undo the rotation,
    // then the scale.
    auto rigSpace = [&](Vec3 world) { return DivideSafe(toRig * (world - p), s); };
    bool moved = false;
    const Animator::LookAt& look = a.LookAtGoal();
    if (look.weight > 0 && look.positionSet && Finite(look.position)) {
        const anim::LookAtGoal goal{rigSpace(look.position), look.weight, look.bodyWeight, look.headWeight,
                                    look.clampWeight};
        anim::SolveLookAt(rig, goal, f.model, f.local);
        // The look-at may turn the body and so move the limbs' roots; the model pose is solved
        // again so the limbs reach from where they now are.
        anim::SolveForward(rig, f.local, f.model);
        moved = true;
    }
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        if (rig.limbs[g].upper < 0) continue;
        const Animator::IKGoal& goal = a.Goal(static_cast<AvatarIKGoal>(g));
        // A goal never set gets weight 0, so whatever its position or rotation holds has no
        // effect.
        anim::LimbGoal limb{rigSpace(goal.position), goal.positionSet ? goal.positionWeight : 0,
                            toRig * goal.rotation, goal.rotationSet ? goal.rotationWeight : 0};
        if (!Finite(limb.position)) limb.positionWeight = 0;
        if (!Finite(limb.rotation)) limb.rotationWeight = 0;
        if (limb.positionWeight <= 0 && limb.rotationWeight <= 0) continue;
        // The limbs share no bone (RigProblem), so each reads the same model pose.
        anim::SolveLimb(rig, rig.limbs[g], limb, f.model, f.local);
        moved = true;
    }
    // Clears the goals and the look-at, so it has to follow the last read of them.
    a.EndIKPass();
    return moved;
}

// Null for an Animator without a body or not yet posed. The pointer leads into the body list,
// which may move when a later step adds a body, so it shouldn't be kept across frames.
const PosedRig* AnimationModule::PoseOf(const Animator& animator) const {
    const Body* f = Find(animator);
    if (!f || !f->posed) return nullptr;
    if (f->pending) Publish(*f, true);
    return &f->pose;
}

std::span<const PosedBone> AnimationModule::BonesOf(const Animator& animator) const {
    const PosedRig* p = PoseOf(animator);
    return p ? p->Bones() : std::span<const PosedBone>{};
}

const anim::RigMotion* AnimationModule::MotionOf(const Animator& animator) const {
    const Body* f = Find(animator);
    return f ? f->motion.get() : nullptr;
}

}  // namespace nw
