#include "engine/animation/limb_ik.h"

#include <cmath>

#include "engine/animation/rotations.h"

namespace nw::anim {

void SolveLimb(const Rig& rig, const Limb& limb, const LimbGoal& goal, const ModelPose& model, LocalPose& local) {
    // Re-deriving the local rotations would round them: leave an unweighted limb untouched.
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) return;
    const int upper = limb.upper, lower = limb.lower, end = limb.end;
    const int parent = rig[upper].parent;
    const Vec3 a = model.start[upper], b = model.start[lower], c = model.start[end];
    Quat ru = model.rotation[upper], rl = model.rotation[lower], re = model.rotation[end];

    if (goal.positionWeight > 0) {
        const Vec3 target = c + (goal.position - c) * goal.positionWeight;
        const float upperLen = (b - a).Length(), lowerLen = (c - b).Length();
        // Never quite straight nor folded flat: the bending plane stays defined and acos finite.
        const float reach = Clamp((target - a).Length(), std::fabs(upperLen - lowerLen) + 1e-3f,
                                  (upperLen + lowerLen) * 0.9999f);
        const Vec3 toUpper = a - b, toEnd = c - b;
        Vec3 axis = Vec3::Cross(toUpper, toEnd).Normalized();
        if (axis.SqrLength() == 0) {
            // A straight limb bends the way its joint does (a knee forward, an elbow back).
            axis = ru * limb.bendAxis;
        }
        const float current = AngleBetween(toUpper.Normalized(), toEnd.Normalized());
        const float wanted = std::acos(Clamp((upperLen * upperLen + lowerLen * lowerLen - reach * reach) /
                                                 (2 * upperLen * lowerLen),
                                             -1.0f, 1.0f));
        const Quat bend = AxisAngle(axis, wanted - current);
        rl = bend * rl;
        re = bend * re;
        const Vec3 bentEnd = b + bend * toEnd;
        const Quat aim = FromTo(bentEnd - a, target - a, axis);
        ru = aim * ru;
        rl = aim * rl;
        re = aim * re;
    }
    if (goal.rotationWeight > 0) re = Quat::Slerp(re, goal.rotation, goal.rotationWeight);

    local.rotation[upper] = (model.rotation[parent].Inverse() * ru).Normalized();
    local.rotation[lower] = (ru.Inverse() * rl).Normalized();
    local.rotation[end] = (rl.Inverse() * re).Normalized();
}

}  // namespace nw::anim
