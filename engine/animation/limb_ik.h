// The analytic two-bone solver: bends a leg or an arm at its knee or elbow so its end (ankle or
// wrist) reaches a target, straight towards it when it is out of reach. Figure space throughout.
#pragma once

#include "engine/animation/figure_rig.h"

namespace nw::anim {

struct LimbGoal {
    Vec3 position;             // where the limb's end should be
    float positionWeight = 0;  // 0 leaves the clip's place, 1 reaches the goal
    Quat rotation;             // the end bone's rotation in figure space
    float rotationWeight = 0;
};

// `upper` is a thigh or upper arm; the two bones after it in the table are the lower limb and the
// foot or hand. Reads `model` (the pose `local` gives) and rewrites the three local rotations.
void SolveLimb(int upper, const LimbGoal& goal, const ModelPose& model, LocalPose& local);

}  // namespace nw::anim
