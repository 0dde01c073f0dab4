// Our world is left-handed: y up, +z forward, +x right. OpenAL is right-handed and looks along
// -z. Mirroring z turns one into the other: forward +z becomes OpenAL's -z, while right stays +x
// and up stays +y (OpenAL's right is at x up = -z x +y = +x), so panning keeps its side.
#pragma once

#include <array>

#include "platform/math.h"

namespace nw {

inline std::array<float, 3> ToAl(Vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace nw
