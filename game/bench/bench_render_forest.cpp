/*
 * Plants a wood once, when the component wakes, by cloning a template at scattered points. The
 * generator's state starts from the seed and passes by reference through Next, so each draw
 * depends on the draws before it. A missing template or a failed clone ends the planting, and
 * treesPlanted then tells how many trees were finished.
 */
#include "game/bench/bench_render_forest.h"

#include "platform/physics.h"

namespace nw {

float BenchRenderForest::Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;  // unsigned arithmetic wraps mod 2^32
    // The shift leaves 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

void BenchRenderForest::Awake() {
    treesPlanted = 0;
    const Template* tmpl = Require<&BenchRenderForest::treeTemplate>();
    if (!tmpl) return;
    const Vec3 centre = GetTransform().Position();
    uint32_t state = static_cast<uint32_t>(seed);
    for (int i = 0; i < treeCount; ++i) {
        // Keep these draws in separate statements and in this order: one added, dropped or swapped
        // changes the wood a seed gives.
        const float x = centre.x - 0.5f * size + size * Next(state);
        const float z = (flipZ ? -1.0f : 1.0f) * (-0.5f * size + size * Next(state));
        const float radius = minRadius + radiusRange * Next(state);
        GameObject* tree = Scene::Instantiate(*tmpl, {x, centre.y, centre.z + z}, Quat::Identity());
        if (!tree) return;  // the template does not build: already logged
        if (auto* trunk = tree->GetComponent<CapsuleCollider>()) trunk->radius = radius;
        if (!trunkPart.empty()) {
            GameObject* part = tree->FindChild(trunkPart);
            if (!part) {
                ReportAuthoringError("trunkPart", "names no child of the tree template");
                return;
            }
            part->GetTransform().SetLocalScale({radius, 1, radius});
        }
        tree->GetTransform().SetParent(&GetTransform());
        ++treesPlanted;
    }
}

void BenchRenderForest::Reflect(TypeBuilder<BenchRenderForest>& t) {
    NW_FIELD(t, seed);
    NW_FIELD(t, treeTemplate, Required("needs the tree template"));
    NW_FIELD(t, treeCount, Range(0, 20000));
    NW_FIELD(t, size, Range(0, 100000));
    NW_FIELD(t, minRadius, Range(0, 100));
    NW_FIELD(t, radiusRange, Range(0, 100));
    NW_FIELD(t, flipZ);
    NW_FIELD(t, trunkPart);
    NW_FIELD(t, treesPlanted, FieldAccess::Runtime);
}

}  // namespace nw
