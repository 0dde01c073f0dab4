// The built places' parts: unit shapes that the scene scales to size, so their boards, rust and
// stone keep one size whatever the part's.
#pragma once

#include "engine/render/mesh_builder.h"

namespace nw {

// An upright cylinder of radius 0.5 and height 1 around the origin, closed at both ends.
void AddDrum(MeshData& m, int sides, Surface s);
// A fallen trunk along x, 1 long and of radius 0.5 (a little thinner at its top end), its cut
// ends showing bare wood and two broken-off branch stubs on it.
void AddLog(MeshData& m);

}  // namespace nw
