// The look-at: turns the spine, chest, neck and head so the head faces a point, by the body and
// head weights, never further than the clamp allows. Figure space throughout.
#pragma once

#include "engine/animation/figure_rig.h"

namespace nw::anim {

struct LookAtGoal {
    Vec3 position;
    float weight = 0;      // 0..1 overall
    float bodyWeight = 0;  // 0..1: how much of the turn the spine and chest take (up to half)
    float headWeight = 1;  // 0..1: how much of the rest the neck and head take
    float clampWeight = 0.5f;  // 0 turns freely (up to 180 degrees), 1 not at all
};

// The head's facing in figure space: +z of its frame.
Vec3 HeadForward(const ModelPose& model);
// Where the head looks from: the middle of the head bone.
Vec3 HeadCentre(const ModelPose& model);

// Reads `model` (the pose `local` gives) and rewrites the spine, chest, neck and head rotations.
void SolveLookAt(const LookAtGoal& goal, const ModelPose& model, LocalPose& local);

}  // namespace nw::anim
