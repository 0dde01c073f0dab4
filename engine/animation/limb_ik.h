// The analytic two-bone solver: bends a leg or an arm at its knee or elbow so its end (ankle or
// wrist) reaches a target, straight towards it when it is out of reach. Rig space throughout.
#pragma once

#include "engine/animation/rig.h"

namespace nw::anim {

struct LimbGoal {
    Vec3 position;             // where the limb's end should be
    float positionWeight = 0;  // 0 leaves the clip's place, 1 reaches the goal
    Quat rotation;             // the end bone's rotation in rig space
    float rotationWeight = 0;
};

// Reads `model` (the pose `local` gives) and rewrites the limb's three local rotations.
void SolveLimb(const Rig& rig, const Limb& limb, const LimbGoal& goal, const ModelPose& model, LocalPose& local);

}  // namespace nw::anim
