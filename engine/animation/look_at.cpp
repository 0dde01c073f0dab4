#include "engine/animation/look_at.h"

#include <cmath>

#include "engine/animation/rotations.h"

namespace nw::anim {

Vec3 HeadForward(const Rig& rig, const ModelPose& model) { return model.rotation[rig.head] * Vec3::Forward(); }

Vec3 HeadCentre(const Rig& rig, const ModelPose& model) {
    return model.start[rig.head] + model.rotation[rig.head] * (rig[rig.head].extent * 0.5f);
}

void SolveLookAt(const Rig& rig, const LookAtGoal& goal, const ModelPose& model, LocalPose& local) {
    if (goal.weight <= 0 || rig.head < 0) return;
    const Vec3 forward = HeadForward(rig, model);
    const Vec3 toTarget = (goal.position - HeadCentre(rig, model)).Normalized();
    if (toTarget.SqrLength() == 0) return;
    Vec3 axis = Vec3::Cross(forward, toTarget);
    const float sine = axis.Length();
    const float angle = std::atan2(sine, Vec3::Dot(forward, toTarget));
    // Straight behind there is no shorter way round: turn about the head's own up axis.
    axis = sine > 1e-6f ? axis / sine : model.rotation[rig.head] * Vec3::Up();
    const float limit = (1 - Clamp01(goal.clampWeight)) * kPi;
    const float turn = std::fmin(angle, limit) * Clamp01(goal.weight);
    const float body = turn * Clamp01(goal.bodyWeight) * 0.5f;
    const float head = (turn - body) * Clamp01(goal.headWeight);
    for (const LookShare& share : rig.look) {
        const float part = body * share.body + head * share.head;
        if (part == 0) continue;
        // Turns about one rig-space axis commute, so each bone's share can be put into its
        // local rotation from the unturned parent: local' = parent^-1 * turn * parent * local.
        const Quat parent = model.rotation[rig[share.bone].parent];
        local.rotation[share.bone] =
            (parent.Inverse() * AxisAngle(axis, part) * parent * local.rotation[share.bone]).Normalized();
    }
}

}  // namespace nw::anim
