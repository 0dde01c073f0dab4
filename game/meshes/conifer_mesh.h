// The forest's spruce: a thin trunk tapering to its tip, bare dead twigs on its lower part, and
// above them tiers of drooping branches that shorten towards the top. Its trunk is built with a
// radius of 1 at the foot, for the drawn object's girth to scale.
#pragma once

#include <cstdint>

#include "engine/render/mesh_builder.h"

namespace nw {

struct ConiferShape {
    float height = 15;          // metres to the tip
    float crownBase = 4.5f;     // metres: the lowest living tier
    float reach = 2.5f;         // metres: the lowest tier's branches
    int tiers = 18;
    int branches = 9;           // per tier at the bottom; the top tiers have two fewer
    float fullness = 0.62f;     // how far out the notches between branches reach, of a branch
    float sag = 0.44f;          // how far a branch's tip hangs below its root, of its length
    bool undersides = true;     // tiers closed underneath (seen when standing below them)
    bool bent = true;           // branches sag along their length (else straight to the tip)
    int trunkSides = 7;
    int deadTwigs = 10;         // bare branches below the crown
    uint32_t seed = 1;
};

void AddConifer(MeshData& m, const ConiferShape& shape);

}  // namespace nw
