#include "game/figure/figure_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/rotations.h"

namespace nw::anim {

namespace {

// How fast the locomotion blend follows a new target, units (idle 0, walk 1, run 2) per second;
// a bool "Run" or "Walk" would otherwise snap the legs.
constexpr float kLocomotionRate = 4.0f;

// The figure's bones only, rather than the whole room a pose has.
void Copy(const LocalPose& from, LocalPose& to) {
    std::copy_n(from.rotation.begin(), kBoneCount, to.rotation.begin());
    to.rootOffset = from.rootOffset;
}

void Blend(const LocalPose& a, const LocalPose& b, float t, LocalPose& out) {
    for (int i = 0; i < kBoneCount; ++i) out.rotation[i] = Nlerp(a.rotation[i], b.rotation[i], t);
    out.rootOffset = a.rootOffset + (b.rootOffset - a.rootOffset) * t;
}

float Wrap(float phase) { return phase - std::floor(phase); }

}  // namespace

MotionInput ReadParameters(const Animator& a) {
    MotionInput in;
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

FigureMotion::FigureMotion() {
    EvaluateClip(Clip::Idle, {}, last_);
    from_ = last_;
}

float FigureMotion::LocomotionTarget(const MotionInput& in) {
    float target;
    if (in.runIsFlag) {
        target = in.run > 0 ? 2.0f : 0.0f;
    } else {
        const float v = std::max(in.run, 0.0f);
        target = v <= kWalkSpeed ? v / kWalkSpeed : 1 + (v - kWalkSpeed) / (kRunSpeed - kWalkSpeed);
    }
    if (in.walk) target = std::max(target, 1.0f);
    return std::min(target, 2.0f);
}

void FigureMotion::Advance(const MotionInput& in, float dt) {
    // A parameter or speed that is not a number would stay in the clip clocks for good.
    float step = std::max(dt, 0.0f) * std::max(in.speed, 0.0f);
    if (!std::isfinite(step)) step = 0;
    time_ += step;
    fear_ = std::isfinite(in.fear) ? in.fear : 0;
    const float target = LocomotionTarget(in);
    if (std::isfinite(target)) locomotion_ = MoveTowards(locomotion_, target, step * kLocomotionRate);
    const float run = Clamp01(locomotion_ - 1);
    stepPhase_ = Wrap(stepPhase_ + step / (kWalkCycle + (kRunCycle - kWalkCycle) * run));
    idlePhase_ = Wrap(idlePhase_ + step / kIdleCycle);

    FigureState next = in.crouching ? FigureState::Crouch : FigureState::Locomotion;
    if (state_ == FigureState::Scream) {
        screamTime_ += step;
        if (screamTime_ < kScreamLength) next = FigureState::Scream;
    }
    // A trigger while screaming is spent without starting the scream again.
    if (in.scream && state_ != FigureState::Scream) {
        next = FigureState::Scream;
        screamTime_ = 0;
    }
    if (next != state_) {
        state_ = next;
        Copy(last_, from_);
        fade_ = 0;
    } else {
        fade_ = std::min(1.0f, fade_ + step / kCrossFade);
    }
}

void FigureMotion::Evaluate(LocalPose& out) {
    switch (state_) {
        case FigureState::Locomotion:
            if (locomotion_ <= 1) {
                EvaluateClip(Clip::Idle, {idlePhase_, 1}, scratch_);
                EvaluateClip(Clip::Walk, {stepPhase_, 1}, out);
                Blend(scratch_, out, locomotion_, out);
            } else {
                EvaluateClip(Clip::Walk, {stepPhase_, 1}, scratch_);
                EvaluateClip(Clip::Run, {stepPhase_, 1}, out);
                Blend(scratch_, out, locomotion_ - 1, out);
            }
            break;
        case FigureState::Crouch: EvaluateClip(Clip::Crouch, {stepPhase_, std::min(locomotion_, 1.0f)}, out); break;
        case FigureState::Scream: EvaluateClip(Clip::Scream, {screamTime_ / kScreamLength, 1}, out); break;
    }
    if (fade_ < 1) Blend(from_, out, fade_ * fade_ * (3 - 2 * fade_), out);
    AddTremble(fear_, time_, out);
    Copy(out, last_);
}

Clip FigureMotion::DominantClip() const {
    switch (state_) {
        case FigureState::Crouch: return Clip::Crouch;
        case FigureState::Scream: return Clip::Scream;
        case FigureState::Locomotion: break;
    }
    if (locomotion_ < 0.5f) return Clip::Idle;
    return locomotion_ < 1.5f ? Clip::Walk : Clip::Run;
}

}  // namespace nw::anim
