/*
 * Turns a rig's pose into one capsule per bone, either for the nearest Animator at or above a
 * renderer's object or for the figure at rest. The first Animator found decides, even when the
 * module has no bones for it.
 */
#include "engine/animation/figure_pose.h"

#include <array>

#include "engine/animation/animation_module.h"
#include "engine/animation/figure_rig.h"
#include "platform/rendering.h"

namespace nw {

std::span<const PosedBone> FigureBones(const AnimationModule* module, const SkinnedMeshRenderer& renderer) {
    if (!module) return {};
    // The nearest Animator up the hierarchy drives the renderer (the figure's is on its root).
    for (const GameObject* o = &renderer.GetGameObject(); o; o = o->Parent()) {
        if (const Animator* a = o->GetComponent<Animator>()) return module->BonesOf(*a);
    }
    return {};
}

std::span<const PosedBone> FigureRestBones() {
    // Built once on the first call; the returned span views this static array, so it stays valid
    // for the rest of the run.
    static const std::array<PosedBone, anim::kBoneCount> rest = [] {
        anim::ModelPose pose;
        anim::SolveForward(anim::LocalPose{}, pose);
        std::array<PosedBone, anim::kBoneCount> bones{};
        for (int i = 0; i < anim::kBoneCount; ++i) bones[i] = {pose.start[i], pose.End(i), anim::FigureRig()[i].radius};
        return bones;
    }();
    return rest;
}

int FigureHeadBone() { return anim::kHead; }

}  // namespace nw
