// The grass the terrain scatters around the camera.
#pragma once

#include "engine/render/mesh_builder.h"

namespace nw {

// A grass tuft: five thin blades leaning out from a small patch on the ground, `height` tall.
void AddTuft(MeshData& m, float height);

}  // namespace nw
