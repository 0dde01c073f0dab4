// GLSL shared by the scene passes: the lights (moon, flashlight, lamps) with the spot light's
// shadow map, the mist lying on the ground, and the distance fog.
#pragma once

namespace nw {

// Uniforms uCameraPos, uMist, uGroundRect, uGroundBase and uHeights, and GroundHeight(xz) and
// Mist(world): how much ground mist lies between the eye and a point. Vertex shaders use it: the
// mist changes slowly enough to be taken per vertex.
extern const char* const kGroundMist;
// Needs kGroundMist first. Irradiance(world, n, wrap), Glints(world, n, toEye, power),
// Shade(albedo, world, n, wrap), Fog(colour, world, mist) and FogAt(colour, distance, mist).
extern const char* const kSceneLighting;

}  // namespace nw
