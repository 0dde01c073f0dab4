// The look-at: turns the rig's look bones (a spine, a neck, a head) so its head faces a point, by
// the body and head weights, never further than the clamp allows. Rig space throughout.
#pragma once

#include "engine/animation/rig.h"

namespace nw::anim {

struct LookAtGoal {
    Vec3 position;
    float weight = 0;      // 0..1 overall
    float bodyWeight = 0;  // 0..1: how much of the turn the body's bones take (up to half)
    float headWeight = 1;  // 0..1: how much of the rest the neck and head take
    float clampWeight = 0.5f;  // 0 turns freely (up to 180 degrees), 1 not at all
};

// The head's facing in rig space: +z of its frame.
Vec3 HeadForward(const Rig& rig, const ModelPose& model);
// Where the head looks from: the middle of the head bone.
Vec3 HeadCentre(const Rig& rig, const ModelPose& model);

// Reads `model` (the pose `local` gives) and rewrites the look bones' rotations. A rig without
// a head is left as it is.
void SolveLookAt(const Rig& rig, const LookAtGoal& goal, const ModelPose& model, LocalPose& local);

}  // namespace nw::anim
