// The boulder the game scatters in the forest.
#pragma once

#include <cstdint>

#include "engine/render/mesh_builder.h"

namespace nw {

// A lumpy boulder: a squashed sphere with its radius varied from `seed`.
void AddRock(MeshData& m, uint32_t seed);

}  // namespace nw
