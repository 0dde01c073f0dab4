// The visibility pass: which renderers some camera sees. It runs in every mode, so sight-based
// game logic behaves the same with and without a window.
#include "engine/render/visibility_pass.h"

#include <cmath>

#include "platform/rendering.h"

namespace nw {

namespace {
void MarkVisibility(MeshRenderer& r, const std::vector<Camera*>& cameras) {
    if (!r.IsActiveAndEnabled()) {
        r.SetVisible(false);
        return;
    }
    const Transform& t = r.GetTransform();
    Vec3 center = t.TransformPoint(r.boundsCenter);
    Vec3 half = Vec3::Scale(t.LossyScale(), r.boundsSize) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    bool seen = false;
    for (const Camera* c : cameras) {
        if (c->SeesBox(center, half)) {
            seen = true;
            break;
        }
    }
    r.SetVisible(seen);
}
}  // namespace

void VisibilityPass::Update(World& world) {
    cameras_.clear();
    for (Component* c : world.ComponentsOfType(TypeIdOf<Camera>())) {
        if (c->IsActiveAndEnabled()) cameras_.push_back(static_cast<Camera*>(c));
    }
    for (Component* c : world.ComponentsOfType(TypeIdOf<MeshRenderer>())) {
        MarkVisibility(*static_cast<MeshRenderer*>(c), cameras_);
    }
    for (Component* c : world.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>())) {
        MarkVisibility(*static_cast<SkinnedMeshRenderer*>(c), cameras_);
    }
}

}  // namespace nw
