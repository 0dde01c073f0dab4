/*
 * Supplies two blocks of GLSL text that are joined into shaders: the first gives the ground height
 * and mist amount, the second the lighting and fog. The second reads uCameraPos from the first and
 * needs MAX_LIGHTS defined ahead of it; FEW_LIGHTS and NO_SHADOW cut parts out of Irradiance.
 * Light is summed in linear values, scaled by albedo in Shade, and only FogAt converts it to
 * display values, so fogging must come last and once. Irradiance takes the shadowed lamp from the
 * uLamp uniforms but Glints reads it from the arrays, so both copies must hold the same light.
 */
#include "engine/render/scene_lighting.h"

namespace nw {

// The mean density along the ray is the integral of exp(-h / uMist.y) between the two heights,
// divided by their difference. With uMist.y 1.5, the eye at 1.5 and the point on the ground, a is
// 0.368 and b is 1, so the mean is 0.632; at density 0.1 over 10 metres the mist is 1 -
// exp(-0.632), about 0.47. Nearly equal heights use a, since the quotient would approach 0 / 0.
// uMist.y must be above zero whenever the density is. GroundHeight returns before dividing by a
// zero terrain size, and points beyond the terrain take its edge height.
const char* const kGroundMist = R"(
uniform vec3 uCameraPos;
// Density per metre at the ground, the height over which it thins, the eye's height above ground.
uniform vec3 uMist;
uniform vec4 uGroundRect;     // the terrain: origin x, z and size x, z (metres); size 0: none
uniform float uGroundBase;    // its base height, or the flat ground's without a terrain
uniform sampler2D uHeights;   // metres above the base

float GroundHeight(vec2 xz) {
    if (uGroundRect.z <= 0.0) return uGroundBase;
    vec2 uv = clamp((xz - uGroundRect.xy) / uGroundRect.zw, 0.0, 1.0);
    return uGroundBase + texture(uHeights, uv).r;
}

// How much ground mist lies between the eye and a point `above` metres over the ground: the mist
// thins exponentially with the height above the ground, taken to change evenly along the ray
// from the eye's height to the point's.
float MistAbove(vec3 world, float above) {
    if (uMist.x <= 0.0) return 0.0;
    float h0 = max(uMist.z, 0.0), h1 = max(above, 0.0);
    float a = exp(-h0 / uMist.y), b = exp(-h1 / uMist.y);
    float mean = abs(h1 - h0) > 1e-3 ? uMist.y * (a - b) / (h1 - h0) : a;
    return 1.0 - exp(-uMist.x * distance(world, uCameraPos) * mean);
}

float Mist(vec3 world) { return uMist.x <= 0.0 ? 0.0 : MistAbove(world, world.y - GroundHeight(world.xz)); }
)";

// Light kinds: 0 directional (position holds the direction towards the light), 1 point, 2 spot.
// The lights come ordered: the directional ones first (uDirectionalCount of them), then the
// shadowed lamp if this draw has it (uShadowLight), then the other local lights from uLocalFirst.
// A software rasteriser runs every branch for every pixel, so each kind gets a loop of its own
// and a pixel pays for no light's kind but its own: the moon costs one product.
const char* const kSceneLighting = R"(
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;            // start, end (metres)
uniform int uLightCount;
uniform int uDirectionalCount;
uniform int uLocalFirst;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz, w kind
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb x intensity, w range
uniform vec4 uLightSpot[MAX_LIGHTS];   // xyz direction, w cos of the half angle
uniform int uShadowLight;              // index of the light with the shadow map, -1 none
// That light again, at fixed places: a software rasteriser reads an array at a varying index
// lane by lane.
uniform vec4 uLampPos;
uniform vec4 uLampColor;
uniform vec4 uLampSpot;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;    // compares with linear filtering when shadows are soft
uniform vec3 uMistColor;

float ShadowFactor(vec3 world, vec3 n, vec3 l) {
    vec3 offset = n * 0.04 + l * 0.02;
    vec4 s = uShadowMatrix * vec4(world + offset, 1.0);
    if (s.w <= 0.0) return 1.0;
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // One tap: soft shadows take their edge from the map's linear filtering (four compares
    // blended), which costs a quarter of four taps and looks the same at the map's size.
    return texture(uShadowMap, p);
}

// Where a local light (position and kind, colour and range, spot direction and cone) comes from
// at a point (`l`, towards the light) and how much of it arrives.
float LightArriving(vec4 lp, vec4 lc, vec4 ls, vec3 world, out vec3 l) {
    vec3 d = lp.xyz - world;
    float dist2 = dot(d, d);
    l = d * inversesqrt(max(dist2, 1e-8));
    float k = clamp(1.0 - dist2 / (lc.w * lc.w), 0.0, 1.0);
    float att = k * k / (1.0 + 0.04 * dist2);
    // Past the beam a lamp still spills a little light, out to twice its half angle: what
    // stands right beside the lamp is not left black. A point light is lit all round.
    float c = dot(-l, ls.xyz);
    float outer = ls.w;
    float spill = 0.2 * smoothstep(2.0 * outer * outer - 1.0, outer, c);
    float cone = max(smoothstep(outer, mix(outer, 1.0, 0.35), c), spill);
    return att * (lp.w > 1.5 ? cone : 1.0);
}

float LocalLightAt(int i, vec3 world, out vec3 l) {
    return LightArriving(uLightPos[i], uLightColor[i], uLightSpot[i], world, l);
}

// Where light i comes from at a point (`l`, towards the light) and how much of it arrives.
float LightAt(int i, vec3 world, out vec3 l) {
    if (uLightPos[i].w < 0.5) {
        l = uLightPos[i].xyz;
        return 1.0;
    }
    return LocalLightAt(i, world, l);
}

// How much light a surface turned `ndl` to it takes, with light wrapping round by `wrap`.
float Wrapped(float ndl, float wrap) { return max((ndl + wrap) / (1.0 + wrap), 0.0); }

// The light arriving at a point, before the surface's own colour takes its share.
vec3 Irradiance(vec3 world, vec3 n, float wrap) {
    vec3 lit = uAmbient;
    // A loop costs a software rasteriser one masked turn past its last for every pixel, and reads
    // the arrays lane by lane, so the draws lit by at most one directional light (the moon) and
    // the shadowed lamp use a program with neither loop (FEW_LIGHTS).
#ifdef FEW_LIGHTS
    if (uDirectionalCount > 0) lit += uLightColor[0].rgb * Wrapped(dot(n, uLightPos[0].xyz), wrap);
#else
    for (int i = 0; i < uDirectionalCount; ++i) lit += uLightColor[i].rgb * Wrapped(dot(n, uLightPos[i].xyz), wrap);
#endif
#ifndef NO_SHADOW
    // What the lamp cannot reach is drawn by a program without it, which leaves out its shadow
    // map: a software rasteriser would read the map even where the lamp gives no light.
    if (uShadowLight >= 0) {
        vec3 l;
        float att = LightArriving(uLampPos, uLampColor, uLampSpot, world, l);
        lit += uLampColor.rgb * Wrapped(dot(n, l), wrap) * att * ShadowFactor(world, n, l);
    }
#endif
#ifndef FEW_LIGHTS
    for (int i = uLocalFirst; i < uLightCount; ++i) {
        vec3 l;
        float att = LocalLightAt(i, world, l);
        lit += uLightColor[i].rgb * Wrapped(dot(n, l), wrap) * att;
    }
#endif
    return lit;
}

// The lights mirrored in a shiny surface (no shadows: only water asks for it).
vec3 Glints(vec3 world, vec3 n, vec3 toEye, float power) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float att = LightAt(i, world, l);
        if (att <= 0.0) continue;
        sum += uLightColor[i].rgb * att * pow(max(dot(n, normalize(l + toEye)), 0.0), power);
    }
    return sum;
}

vec3 Shade(vec3 albedo, vec3 world, vec3 n, float wrap) { return albedo * Irradiance(world, n, wrap); }

// Lighting adds up in linear light; the picture and the fog colours are display values.
// `dist` is the point's distance from the eye.
vec3 FogAt(vec3 colour, float dist, float mist) {
    colour = pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2));
    float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    return mix(mix(colour, uMistColor, mist), uFogColor, f);
}

vec3 Fog(vec3 colour, vec3 world, float mist) { return FogAt(colour, distance(world, uCameraPos), mist); }
)";

}  // namespace nw
