// The undergrowth the terrain scatters between the trees.
#pragma once

#include "engine/render/mesh_builder.h"

namespace nw {

// A fern: `fronds` leafy blades rising from one root and arching over to their tips `reach`
// metres out, `height` metres at the top of the arch. Drawn from both sides.
void AddFern(MeshData& m, int fronds, float reach, float height);

}  // namespace nw
