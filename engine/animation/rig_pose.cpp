/*
 * Finds the posed rig behind a renderer, or lays out a rig's bones at rest. The search ends at the
 * nearest Animator, even if the module has no pose for it.
 */
#include "engine/animation/rig_pose.h"

#include "engine/animation/animation_module.h"
#include "platform/rendering.h"

namespace nw {

const PosedRig* RendererPose(const AnimationModule* module, const SkinnedMeshRenderer& renderer) {
    if (!module) return nullptr;
    // The nearest Animator up the hierarchy drives the renderer (often on the body's root).
    for (const GameObject* o = &renderer.GetGameObject(); o; o = o->Parent()) {
        if (const Animator* a = o->GetComponent<Animator>()) return module->PoseOf(*a);
    }
    return nullptr;
}

int RestBones(const anim::Rig& rig, std::array<PosedBone, anim::kMaxBones>& out) {
    anim::ModelPose pose;
    anim::LocalPose local;
    anim::SolveForward(rig, local, pose);
    const int n = rig.BoneCount();
    // Only the first n entries are written and the rest keep their old contents, so callers must
    // go by the returned count.
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = {pose.start[i], pose.End(i), rig[i].radius};
    return n;
}

}  // namespace nw
