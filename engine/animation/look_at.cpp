#include "engine/animation/look_at.h"

#include <cmath>

#include "engine/animation/rotations.h"

namespace nw::anim {

namespace {
// How the turn is shared along the chain: the body's part between spine and chest, the head's
// part mostly in the head so the neck does not kink.
constexpr int kChain[] = {kSpine, kChest, kNeck, kHead};
constexpr float kBodyShare[] = {0.5f, 0.5f, 0, 0};
constexpr float kHeadShare[] = {0, 0, 0.4f, 0.6f};
}  // namespace

Vec3 HeadForward(const ModelPose& model) { return model.rotation[kHead] * Vec3::Forward(); }

Vec3 HeadCentre(const ModelPose& model) {
    return model.start[kHead] + model.rotation[kHead] * (FigureRig()[kHead].extent * 0.5f);
}

void SolveLookAt(const LookAtGoal& goal, const ModelPose& model, LocalPose& local) {
    if (goal.weight <= 0) return;
    const Vec3 forward = HeadForward(model);
    const Vec3 toTarget = (goal.position - HeadCentre(model)).Normalized();
    if (toTarget.SqrLength() == 0) return;
    Vec3 axis = Vec3::Cross(forward, toTarget);
    const float sine = axis.Length();
    const float angle = std::atan2(sine, Vec3::Dot(forward, toTarget));
    // Straight behind there is no shorter way round: turn about the head's own up axis.
    axis = sine > 1e-6f ? axis / sine : model.rotation[kHead] * Vec3::Up();
    const float limit = (1 - Clamp01(goal.clampWeight)) * kPi;
    const float turn = std::fmin(angle, limit) * Clamp01(goal.weight);
    const float body = turn * Clamp01(goal.bodyWeight) * 0.5f;
    const float head = (turn - body) * Clamp01(goal.headWeight);
    for (int i = 0; i < 4; ++i) {
        const float part = body * kBodyShare[i] + head * kHeadShare[i];
        if (part == 0) continue;
        // Turns about one figure-space axis commute, so each bone's share can be put into its
        // local rotation from the unturned parent: local' = parent^-1 * turn * parent * local.
        const Quat parent = model.rotation[FigureRig()[kChain[i]].parent];
        local.rotation[kChain[i]] =
            (parent.Inverse() * AxisAngle(axis, part) * parent * local.rotation[kChain[i]]).Normalized();
    }
}

}  // namespace nw::anim
