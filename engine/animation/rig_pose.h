// A rig's posed skeleton, for the drawing backend: after the clips, the inverse-kinematics goals
// and the look-at of this frame, each bone as a world-space capsule.
#pragma once

#include <array>
#include <span>

#include "engine/animation/rig.h"
#include "platform/math.h"

namespace nw {

class AnimationModule;
class SkinnedMeshRenderer;

struct PosedBone {
    Vec3 head;     // where the bone starts (at its parent)
    Vec3 tail;     // where it ends
    float radius;  // metres, of the capsule drawn around it
};

// A rig's pose this frame, world space.
struct PosedRig {
    const anim::Rig* rig = nullptr;
    int count = 0;
    std::array<PosedBone, anim::kMaxBones> bones{};
    std::array<Quat, anim::kMaxBones> rotations{};  // each bone's frame (at rest: the root's)

    std::span<const PosedBone> Bones() const { return {bones.data(), static_cast<size_t>(count)}; }
};

// The pose of the rig that animates this renderer (the Animator on the renderer's object or on
// one of its parents), posed this frame by `poses`; nullptr when there is none, it has not been
// posed, or there is no animation module.
const PosedRig* RendererPose(const AnimationModule* poses, const SkinnedMeshRenderer& renderer);

// The rig's bones standing at rest in its own space (metres, facing +z), for a body nothing
// animates; returns how many were written, in the rig's order.
int RestBones(const anim::Rig& rig, std::array<PosedBone, anim::kMaxBones>& out);

}  // namespace nw
