// Frame step 9's visibility pass: sets every renderer's visible flag from the enabled cameras on
// active objects (inside the view volume and nearer than the far plane).
//
// Each renderer's bounding sphere in world space is kept between frames and worked out again
// only when its transform or its bounds changed, so a forest of still trees costs a comparison
// and a sphere test per tree.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/render/view_volume.h"

namespace nw {

class MeshRenderer;

class VisibilityPass {
public:
    void Update(World& world);

private:
    // The world sphere of one renderer, for the transform version and bounds it came from.
    struct Bounds {
        Handle renderer;
        uint32_t version = 0;
        Vec3 boundsCenter;
        Vec3 boundsSize;
        Vec3 center;
        float radius = 0;
    };
    void Mark(std::span<Component* const> renderers, std::vector<Bounds>& bounds);
    const Bounds& BoundsOf(const MeshRenderer& r, Bounds& kept);
    // Works the sphere out again (the rare case, kept out of the loop).
    [[gnu::noinline]] static const Bounds& Remake(const MeshRenderer& r, uint32_t version, Bounds& kept);

    std::vector<ViewVolume> views_;  // reused every frame
    std::vector<Bounds> meshBounds_;     // by index in the world's list of MeshRenderers
    std::vector<Bounds> skinnedBounds_;  // and of SkinnedMeshRenderers
};

}  // namespace nw
