/*
 * Turns parameters into a pose in two stages. Advance moves the clocks and picks the state;
 * Evaluate builds the pose from those clocks and keeps a copy in last_. When the state changes,
 * that copy becomes from_, the pose the new state fades in from. Advance may run without Evaluate,
 * so it can rebuild the previous frame's pose from the clocks it saved on entry.
 */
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

// `out` may be the same pose as `b`, as Pose relies on: each value is read before it is
// overwritten.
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

// lastMade_ starts true, so last_ must hold a real pose in case the first Advance already changes
// state.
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
        // Two straight pieces that meet at the walk: 1.6 m/s gives 1, 2.5 gives 1 + 0.9 / 1.8 =
        // 1.5, and 3.4 gives 2. NaN passes through, and Advance then leaves the blend where it is.
        target = v <= kWalkSpeed ? v / kWalkSpeed : 1 + (v - kWalkSpeed) / (kRunSpeed - kWalkSpeed);
    }
    if (in.walk) target = std::max(target, 1.0f);
    return std::min(target, 2.0f);
}

void FigureMotion::Advance(const MotionInput& in, float dt) {
    const Clocks before = now_;
    const bool lastMade = lastMade_;
    lastMade_ = false;
    // A parameter or speed that is not a number would stay in the clip clocks for good.
    float step = std::max(dt, 0.0f) * std::max(in.speed, 0.0f);
    if (!std::isfinite(step)) step = 0;
    now_.time += step;
    now_.fear = std::isfinite(in.fear) ? in.fear : 0;
    const float target = LocomotionTarget(in);
    if (std::isfinite(target)) now_.locomotion = MoveTowards(now_.locomotion, target, step * kLocomotionRate);
    const float run = Clamp01(now_.locomotion - 1);
    // Walk and run share one phase, and only the cycle length changes with the blend: halfway
    // between them it is 1.2 s. Changing pace therefore never makes the legs jump.
    now_.stepPhase = Wrap(now_.stepPhase + step / (kWalkCycle + (kRunCycle - kWalkCycle) * run));
    now_.idlePhase = Wrap(now_.idlePhase + step / kIdleCycle);

    FigureState next = in.crouching ? FigureState::Crouch : FigureState::Locomotion;
    if (now_.state == FigureState::Scream) {
        now_.screamTime += step;
        if (now_.screamTime < kScreamLength) next = FigureState::Scream;
    }
    // A trigger while screaming is spent without starting the scream again.
    if (in.scream && now_.state != FigureState::Scream) {
        next = FigureState::Scream;
        now_.screamTime = 0;
    }
    if (next != now_.state) {
        // This must come before from_ is overwritten: if the earlier fade was unfinished, Pose
        // still blends from the old from_. A change in mid-fade thus starts from the mixed pose,
        // not from a pure clip.
        if (!lastMade) Pose(before, last_);
        now_.state = next;
        Copy(last_, from_);
        now_.fade = 0;
    } else {
        now_.fade = std::min(1.0f, now_.fade + step / kCrossFade);
    }
}

void FigureMotion::Evaluate(LocalPose& out) {
    Pose(now_, out);
    Copy(out, last_);
    lastMade_ = true;
}

void FigureMotion::Pose(const Clocks& c, LocalPose& out) {
    switch (c.state) {
        case FigureState::Locomotion:
            if (c.locomotion <= 1) {
                EvaluateClip(Clip::Idle, {c.idlePhase, 1}, scratch_);
                EvaluateClip(Clip::Walk, {c.stepPhase, 1}, out);
                // The walk was written straight into `out`, which serves as both second input and
                // result, so one scratch pose is enough.
                Blend(scratch_, out, c.locomotion, out);
            } else {
                EvaluateClip(Clip::Walk, {c.stepPhase, 1}, scratch_);
                EvaluateClip(Clip::Run, {c.stepPhase, 1}, out);
                Blend(scratch_, out, c.locomotion - 1, out);
            }
            break;
        // The locomotion blend doubles as the stride, capped at 1, so the crouched legs stop
        // stepping when the figure stands still.
        case FigureState::Crouch: EvaluateClip(Clip::Crouch, {c.stepPhase, std::min(c.locomotion, 1.0f)}, out); break;
        case FigureState::Scream: EvaluateClip(Clip::Scream, {c.screamTime / kScreamLength, 1}, out); break;
    }
    // Eases the fade at both ends: a quarter of the way through, the new state weighs 0.156. At 0
    // the old pose shows unchanged, so the frame of the change has no jump.
    if (c.fade < 1) Blend(from_, out, c.fade * c.fade * (3 - 2 * c.fade), out);
    AddTremble(c.fear, c.time, out);
}

Clip FigureMotion::DominantClip() const {
    switch (now_.state) {
        case FigureState::Crouch: return Clip::Crouch;
        case FigureState::Scream: return Clip::Scream;
        case FigureState::Locomotion: break;
    }
    // The limits are the midpoints where two neighbouring clips weigh the same; an exact tie goes
    // to the faster one.
    if (now_.locomotion < 0.5f) return Clip::Idle;
    return now_.locomotion < 1.5f ? Clip::Walk : Clip::Run;
}

}  // namespace nw::anim
