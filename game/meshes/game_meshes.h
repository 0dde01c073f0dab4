// The game's models, registered with the renderer by the names scenes give a MeshRenderer's
// `mesh`: "cube" (also drawn for a name no mesh has), "tree" (near and far), "rock", "note", and
// "grass", the tuft the terrain scatters.
#pragma once

#include "engine/core/named_registry.h"

namespace nw {

struct MeshDefinition;

// Trees switch to the far model at this distance and vanish at the next, both times the LOD bias.
inline constexpr float kTreeNearDistance = 35;
inline constexpr float kTreeFarDistance = 110;

void RegisterGameMeshes(NamedRegistry<MeshDefinition>& meshes);

}  // namespace nw
