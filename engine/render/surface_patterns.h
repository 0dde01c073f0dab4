// GLSL of the surfaces the scene shader patterns by itself: the ground with its worn paths, and
// boards, rusted sheet and concrete laid out in metres of the object's own scaled space, so a
// wall of any size shows boards of one width.
#pragma once

namespace nw {

// Declares the samplers uBark, uGround and uWear and the functions GroundAlbedo(albedo, world)
// and PatternAlbedo(surface, albedo, object, objectNormal). Needs kGroundMist's uGroundRect.
extern const char* const kSurfacePatterns;

}  // namespace nw
