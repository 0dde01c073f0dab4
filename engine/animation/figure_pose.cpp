#include "engine/animation/figure_pose.h"

#include "engine/animation/animation_module.h"
#include "platform/rendering.h"

namespace nw {

std::span<const PosedBone> FigureBones(Engine& engine, const SkinnedMeshRenderer& renderer) {
    const AnimationModule* module = engine.FindModule<AnimationModule>();
    if (!module) return {};
    // The nearest Animator up the hierarchy drives the renderer (the figure's is on its root).
    for (const GameObject* o = &renderer.GetGameObject(); o; o = o->Parent()) {
        if (const Animator* a = o->GetComponent<Animator>()) return module->BonesOf(*a);
    }
    return {};
}

}  // namespace nw
