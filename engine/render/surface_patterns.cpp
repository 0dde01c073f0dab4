/*
 * Holds GLSL text that turns a surface's base colour and position into a patterned colour, for
 * pasting into a larger shader: it has no main of its own. The ground is patterned from world x
 * and z, the other surfaces from the object's position, flattened onto the plane its normal faces
 * most. PatternAlbedo chooses by literal id, 9 for boards and 10 for metal, and treats any other
 * id as stone, so these numbers must stay in step with the ids passed in.
 */
#include "engine/render/surface_patterns.h"

namespace nw {

// A ground rectangle of zero width skips the wear, which also avoids dividing by it. Noise shifts
// the wear by up to a quarter either way before the smoothstep: wear 0.5 with noise 0.9 gives 0.7,
// almost bare soil. Boards are cut along the second face axis: 0.40 m / 0.16 = 2.5 is the middle
// of board 2, clear of both gaps. Metal seams fall at 0.45 m, 1.35 m and so on, stone joints at
// multiples of 1.5 m. On a round side, angle times radius gives arc length, so the sheets keep
// their scale.
const char* const kSurfacePatterns = R"(
uniform sampler2D uBark;    // r streaks along v, g leaf clusters, b fine noise, a the paper's writing
uniform sampler2D uGround;  // r soil, g dead-leaf patches, b speckle
uniform sampler2D uWear;    // over the terrain's rectangle: 0 untouched .. 1 bare earth

float Hash1(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

// Worn where the terrain says so: trodden soil, darker and browner, with its edges broken up.
vec3 GroundAlbedo(vec3 albedo, vec3 world) {
    vec4 g = texture(uGround, world.xz * 0.25);
    albedo *= 0.55 + 0.9 * g.r;
    albedo = mix(albedo, vec3(0.13, 0.1, 0.07), g.g * 0.6);
    if (uGroundRect.z > 0.0) {
        float wear = texture(uWear, (world.xz - uGroundRect.xy) / uGroundRect.zw).r;
        float broken = texture(uGround, world.xz * 0.11).r;
        wear = smoothstep(0.25, 0.75, wear + (broken - 0.5) * 0.5);
        vec3 soil = vec3(0.2, 0.15, 0.1) * (0.55 + 0.8 * texture(uGround, world.xz * 0.6).b);
        albedo = mix(albedo, soil, wear);
    }
    return albedo;
}

// The face's own two axes: boards and sheets run along the first.
vec2 FaceAxes(vec3 o, vec3 on) {
    vec3 a = abs(on);
    if (a.x >= a.y && a.x >= a.z) return o.zy;
    if (a.y >= a.z) return o.xz;
    return o.xy;
}

// Boards 16 cm wide with dark gaps between them, each its own shade and grain.
vec3 Wood(vec3 albedo, vec2 p) {
    float across = p.y / 0.16;
    float board = floor(across), f = fract(across);
    float gap = smoothstep(0.0, 0.07, f) * smoothstep(1.0, 0.93, f);
    float shade = 0.7 + 0.6 * Hash1(board);
    float grain = texture(uBark, vec2(f * 0.3 + Hash1(board + 7.0), p.x * 0.22)).r;
    float knot = smoothstep(0.9, 1.0, texture(uGround, vec2(p.x * 0.37, board * 0.61)).b);
    return albedo * shade * (0.5 + 0.75 * grain) * mix(0.2, 1.0, gap) * (1.0 - 0.5 * knot);
}

// Sheet metal under rust: dull grey paint where it holds, rust in patches and in streaks run down
// from the seams every 90 cm.
vec3 Metal(vec3 albedo, vec2 p) {
    float patches = texture(uGround, p * 0.18).r;
    float streaks = texture(uBark, vec2(p.x * 0.6, p.y * 0.05)).r;
    float rust = clamp((patches - 0.45) * 3.0 + (streaks - 0.5) * 1.2, 0.0, 1.0);
    vec3 paint = vec3(0.13, 0.14, 0.13) * (0.8 + 0.4 * texture(uGround, p * 0.9).b);
    vec3 c = mix(paint, albedo * (0.7 + 0.6 * streaks), rust);
    float seam = smoothstep(0.0, 0.03, abs(fract(p.y / 0.9) - 0.5) * 0.9);
    return c * mix(0.35, 1.0, seam);
}

// Cast concrete or stone slabs: mottled, with thin cracks and the joints of 1.5 m slabs.
vec3 Stone(vec3 albedo, vec2 p) {
    float mottle = texture(uGround, p * 0.3).r;
    float crack = smoothstep(0.0, 0.025, abs(texture(uGround, p * 0.12).r - 0.5));
    vec2 joint = abs(fract(p / 1.5) - 0.5);
    float seam = smoothstep(0.48, 0.495, max(joint.x, joint.y));
    return albedo * (0.65 + 0.6 * mottle) * mix(0.45, 1.0, crack) * (1.0 - 0.45 * seam);
}

vec3 PatternAlbedo(int surface, vec3 albedo, vec3 object, vec3 objectNormal) {
    vec2 p = FaceAxes(object, objectNormal);
    if (surface == 9) return Wood(albedo, p);
    // Round tanks and drums: the sheets run around the upright axis.
    if (surface == 10) return Metal(albedo, abs(objectNormal.y) < 0.5 ? vec2(atan(object.z, object.x) * length(object.xz), object.y) : p);
    return Stone(albedo, p);
}
)";

}  // namespace nw
