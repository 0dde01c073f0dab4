// The visibility pass: which renderers some camera sees. It runs in every mode, so sight-based
// game logic behaves the same with and without a window.
#include "engine/render/visibility_pass.h"

#include <cmath>
#include <cstring>

#include "platform/rendering.h"

namespace nw {

namespace {

// Bounds compared by their bits: bounds that differ only in a zero's sign or in a NaN's payload
// are worked out again, to the same sphere.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

inline const VisibilityPass::Bounds& VisibilityPass::BoundsOf(const MeshRenderer& r, Bounds& kept) {
    const Transform& t = r.GetTransform();
    const uint32_t version = t.WorldVersion();
    if (kept.version == version && kept.renderer == r.GetHandle() && SameBits(kept.boundsCenter, r.boundsCenter) &&
        SameBits(kept.boundsSize, r.boundsSize)) {
        return kept;
    }
    return Remake(r, version, kept);
}

const VisibilityPass::Bounds& VisibilityPass::Remake(const MeshRenderer& r, uint32_t version, Bounds& kept) {
    const Transform& t = r.GetTransform();
    kept.renderer = r.GetHandle();
    kept.version = version;
    kept.boundsCenter = r.boundsCenter;
    kept.boundsSize = r.boundsSize;
    kept.center = t.TransformPoint(r.boundsCenter);
    Vec3 half = Vec3::Scale(t.LossyScale(), r.boundsSize) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    kept.radius = half.Length();
    return kept;
}

void VisibilityPass::Mark(std::span<Component* const> renderers, std::vector<Bounds>& bounds) {
    // Entries follow the list by index; one that names another renderer is simply redone.
    if (bounds.size() < renderers.size()) bounds.resize(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
        auto& r = *static_cast<MeshRenderer*>(renderers[i]);
        if (!r.IsActiveAndEnabled()) {
            r.SetVisible(false);
            continue;
        }
        const Bounds& b = BoundsOf(r, bounds[i]);
        bool seen = false;
        for (const ViewVolume& v : views_) {
            if (v.SeesSphere(b.center, b.radius)) {
                seen = true;
                break;
            }
        }
        r.SetVisible(seen);
    }
}

void VisibilityPass::Update(World& world) {
    views_.clear();
    for (Component* c : world.ComponentsOfType(TypeIdOf<Camera>())) {
        if (c->IsActiveAndEnabled()) views_.push_back(ViewVolume::Of(*static_cast<Camera*>(c)));
    }
    Mark(world.ComponentsOfType(TypeIdOf<MeshRenderer>()), meshBounds_);
    Mark(world.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>()), skinnedBounds_);
}

}  // namespace nw
