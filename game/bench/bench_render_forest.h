// The drawing benchmark's wood: trees scattered over a square centred on this object by a plain
// linear congruential generator, state = state x 1664525 + 1013904223 (mod 2^32) and
// f = (state >> 8) / 2^24, three draws per tree: x, z, then the trunk's radius. The same seed
// always plants the same trees, so every run draws the same picture. The draws' z runs towards the
// viewer of a right-handed world; with `flipZ` the same draws plant the same wood, seen the same
// way, in our left-handed one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class BenchRenderForest : public Component {
public:
    int seed = 1337;
    Template* treeTemplate = nullptr;  // its CapsuleCollider takes each trunk's radius
    int treeCount = 2000;
    float size = 300;                  // metres along x and z
    float minRadius = 0.3f;            // trunk radius = minRadius + radiusRange x f
    float radiusRange = 0.2f;
    bool flipZ = false;
    // A child of the template whose x and z scale take each trunk's radius (empty: none).
    std::string trunkPart;
    int treesPlanted = 0;

    void Awake() override;
    // One draw of the generator: advances `state` and returns a value in [0, 1).
    static float Next(uint32_t& state);

    static void Reflect(TypeBuilder<BenchRenderForest>& t);
};

}  // namespace nw
