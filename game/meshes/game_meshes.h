// The game's models, registered with the renderer by the names scenes give a MeshRenderer's
// `mesh`: "cube" (also drawn for a name no mesh has), "tree" (near and far), "rock", "note", the
// places' parts ("planks", "sheet", "slab", "drum", "water", "log"), and "grass" and "fern", the
// tuft and the undergrowth the terrain scatters; and the drawing benchmark's plain wood
// (bench_meshes.h).
#pragma once

#include "engine/core/named_registry.h"

namespace nw {

struct MeshDefinition;

// Trees hand over from the near model to the middle one, from that to the far one, and vanish,
// at these distances times the LOD bias.
inline constexpr float kTreeNearDistance = 16;
inline constexpr float kTreeMidDistance = 30;
// Past the fog's end (75 m in the forest) nothing shows: the far trees end a little beyond it.
inline constexpr float kTreeFarDistance = 80;

void RegisterGameMeshes(NamedRegistry<MeshDefinition>& meshes);

}  // namespace nw
