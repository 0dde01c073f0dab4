#include "engine/animation/animation_module.h"

#include <cmath>
#include <exception>

#include "engine/animation/limb_ik.h"
#include "engine/animation/look_at.h"

namespace nw {

namespace {

constexpr std::string_view kFigureRig = "figure";

// The limb each goal moves, by its upper bone, and the bone whose start is the goal.
constexpr int kGoalUpper[kAvatarIKGoalCount] = {anim::kLeftUpperLeg, anim::kRightUpperLeg, anim::kLeftUpperArm,
                                                anim::kRightUpperArm};
constexpr int kGoalEnd[kAvatarIKGoalCount] = {anim::kLeftFoot, anim::kRightFoot, anim::kLeftHand, anim::kRightHand};

anim::MotionInput ReadParameters(const Animator& a) {
    anim::MotionInput in;
    if (const Animator::Param* run = a.FindParam("Run")) {
        in.run = run->value;
        in.runIsFlag = run->kind != Animator::ParamKind::Float;
    }
    in.walk = a.GetBool("Walk");
    in.crouching = a.GetBool("isCrouching");
    in.scream = a.IsTriggerSet("Scream");
    in.fear = a.GetFloat("Fear");
    in.speed = a.speed;
    return in;
}

// A goal that is not a number is dropped rather than spread through the whole pose.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

Vec3 DivideSafe(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

const AnimationModule::Figure* AnimationModule::Find(const Animator& animator) const {
    const Handle h = animator.GetHandle();
    if (h.index >= slotOfIndex_.size()) return nullptr;
    const int slot = slotOfIndex_[h.index];
    if (slot < 0 || !(figures_[slot].animator == h)) return nullptr;
    return &figures_[slot];
}

AnimationModule::Figure& AnimationModule::Acquire(const Animator& animator) {
    if (const Figure* f = Find(animator)) return const_cast<Figure&>(*f);
    const Handle h = animator.GetHandle();
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        figures_[slot] = Figure{};
    } else {
        slot = static_cast<int>(figures_.size());
        figures_.emplace_back();
    }
    if (h.index >= slotOfIndex_.size()) slotOfIndex_.resize(h.index + 1, -1);
    slotOfIndex_[h.index] = slot;
    figures_[slot].animator = h;
    return figures_[slot];
}

void AnimationModule::ReleaseGone() {
    World& world = world_;
    for (size_t i = 0; i < figures_.size(); ++i) {
        Figure& f = figures_[i];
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
        if (a->avatar != kFigureRig || !a->IsActiveAndEnabled()) continue;
        Pose(*a, Acquire(*a), dt);
    }
}

void AnimationModule::Pose(Animator& a, Figure& f, float dt) {
    f.motion.Advance(ReadParameters(a), dt);
    f.motion.Evaluate(f.local);
    anim::SolveForward(f.local, f.model);

    const Transform& t = a.GetTransform();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    const Vec3 s = t.LossyScale();
    bool ikLayer = false;
    for (const AnimatorLayer& l : a.layers) ikLayer = ikLayer || l.ikPass;
    if (ikLayer && RunIKPass(a, f, p, q, s)) anim::SolveForward(f.local, f.model);

    const float radiusScale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3;
    const auto& rig = anim::FigureRig();
    for (int i = 0; i < anim::kBoneCount; ++i) {
        f.pose.bones[i] = {p + q * Vec3::Scale(s, f.model.start[i]), p + q * Vec3::Scale(s, f.model.End(i)),
                           rig[i].radius * radiusScale};
        f.pose.rotations[i] = q * f.model.rotation[i];
    }
    f.posed = true;
}

bool AnimationModule::RunIKPass(Animator& a, Figure& f, Vec3 p, Quat q, Vec3 s) {
    std::array<Vec3, kAvatarIKGoalCount> positions;
    std::array<Quat, kAvatarIKGoalCount> rotations;
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        positions[g] = p + q * Vec3::Scale(s, f.model.start[kGoalEnd[g]]);
        rotations[g] = q * f.model.rotation[kGoalEnd[g]];
    }
    a.BeginIKPass(positions, rotations);
    GameObject& owner = a.GetGameObject();
    for (size_t layer = 0; layer < a.layers.size(); ++layer) {
        if (!a.layers[layer].ikPass) continue;
        // By index: a component added during the pass must not invalidate the walk.
        for (size_t k = 0; k < owner.Components().size(); ++k) {
            Component& c = *owner.Components()[k];
            if (!c.Enabled()) continue;
            try {
                c.OnAnimatorIK(static_cast<int>(layer));
            } catch (const std::exception& e) {
                log_.Write(Log::Level::Error, owner.Path() + ":" + c.Type().name +
                                                              " threw in OnAnimatorIK: " + e.what());
            }
        }
    }

    // Goals arrive in world space; the solvers work in the figure's own space.
    const Quat toFigure = q.Inverse();
    auto figureSpace = [&](Vec3 world) { return DivideSafe(toFigure * (world - p), s); };
    bool moved = false;
    const Animator::LookAt& look = a.LookAtGoal();
    if (look.weight > 0 && look.positionSet && Finite(look.position)) {
        anim::SolveLookAt({figureSpace(look.position), look.weight, look.bodyWeight, look.headWeight, look.clampWeight},
                          f.model, f.local);
        anim::SolveForward(f.local, f.model);
        moved = true;
    }
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        const Animator::IKGoal& goal = a.Goal(static_cast<AvatarIKGoal>(g));
        anim::LimbGoal limb{figureSpace(goal.position), goal.positionSet ? goal.positionWeight : 0,
                            toFigure * goal.rotation, goal.rotationSet ? goal.rotationWeight : 0};
        if (!Finite(limb.position)) limb.positionWeight = 0;
        if (!Finite(limb.rotation)) limb.rotationWeight = 0;
        if (limb.positionWeight <= 0 && limb.rotationWeight <= 0) continue;
        // The four limbs share no bone, so each reads the same model pose.
        anim::SolveLimb(kGoalUpper[g], limb, f.model, f.local);
        moved = true;
    }
    a.EndIKPass();
    return moved;
}

const PosedFigure* AnimationModule::PoseOf(const Animator& animator) const {
    const Figure* f = Find(animator);
    return f && f->posed ? &f->pose : nullptr;
}

std::span<const PosedBone> AnimationModule::BonesOf(const Animator& animator) const {
    const PosedFigure* p = PoseOf(animator);
    if (!p) return {};
    return p->bones;
}

const anim::FigureMotion* AnimationModule::MotionOf(const Animator& animator) const {
    const Figure* f = Find(animator);
    return f ? &f->motion : nullptr;
}

}  // namespace nw
