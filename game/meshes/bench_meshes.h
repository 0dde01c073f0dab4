// The drawing benchmark's plain wood, as the peer it is timed against builds it: a trunk of
// radius 1 (its object's scale gives each tree its own girth), two crown cones and the flat
// ground, all in flat colours.
#pragma once

#include "engine/core/named_registry.h"

namespace nw {

struct MeshDefinition;

// "bench-trunk", "bench-crown-low", "bench-crown-high" and "bench-ground" (1 m square at y = 0).
void RegisterBenchMeshes(NamedRegistry<MeshDefinition>& meshes);

}  // namespace nw
