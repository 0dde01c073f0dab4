/*
 * Builds the GLSL text of the scene's programs as strings and makes no GL calls itself. Each
 * function starts from the common header, adds the defines that select a variant, then the shared
 * snippets, then a body holding the stage's main. Variants are cut by the GLSL preprocessor, so a
 * program carries just the branches its defines leave in. The scene, grass and sky each have a
 * vertex and a fragment text whose in and out variables must agree in name, type and flat
 * qualifier; a change to one has to be made in the other.
 */
#include "engine/render/shader_sources.h"

#include "engine/render/scene_lighting.h"
#include "engine/render/surface_looks.h"
#include "engine/render/surface_patterns.h"

namespace nw {

namespace {

// GLSL wants the version line ahead of any other statement, so each builder begins with this
// string and appends its own defines after it.
const char* kHeader = "#version 330 core\n#define MAX_LIGHTS 8\n";

}  // namespace

// The shadow map and the visible picture share this text so that girth, distortion and sway move a
// caster exactly as they move the drawn model; a displacement added below the depth-only cut would
// detach shadows from their objects.
std::string SceneVertexShader(bool depthOnly) {
    std::string s = kHeader;
    // With this define main ends once gl_Position is set. The varyings stay declared but
    // unwritten, which is fine because the depth fragment shader reads none of them.
    if (depthOnly) s += "#define DEPTH_ONLY\n";
    s += kGroundMist;
    // A software rasteriser runs every branch of a shader for every pixel, so the common surfaces
    // share one texture read through these tables, read per vertex and handed on flat (a triangle
    // has one surface); the costly surfaces live in programs of their own.
    if (!depthOnly) s += SurfaceLookTables();
    // Girth and distortion act before the model matrix, so they scale with the copy; sway is added
    // after it, in world units. A distortion of 0.5 moves a vertex between -0.075 and 0.175 along
    // its normal. Adding 0.5 before the int cast rounds the surface id, so 2.9999 gives 3, and the
    // clamp keeps table lookups within 0 to 13. vObject multiplies by the matrix's column lengths:
    // at a scale of 2, x = 0.5 becomes 1.0, so patterns keep their size on stretched copies.
    s += R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aSurface;    // surface id, sway weight
layout(location = 4) in mat4 iModel;      // 4..7
layout(location = 8) in vec4 iColorA;     // main colour
layout(location = 9) in vec4 iColorB;     // second colour (leaves surfaces)
layout(location = 10) in vec4 iEmission;  // rgb emission, a head distortion 0..1
layout(location = 11) in vec4 iParams;    // turbulence, wind phase, bark girth, unused
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;            // the bark texture's coordinates, the surface's tiling applied
flat out int vSurface;
out vec4 vColor;
flat out vec2 vResponse;  // the surface's texture response: offset, gain
flat out vec4 vChannel;   // which of the bark texture's channels it reads
flat out vec3 vTerms;     // how far light wraps round it, its sheen, its own faint light
out vec3 vGlow;          // the emission in linear light
out float vMist;
out vec3 vObject;        // the object's own space, in metres (its scale applied)
out vec3 vObjectNormal;  // the normal in the object's own axes

void main() {
    int surface = int(aSurface.x + 0.5);
    vec3 p = aPosition;
    if (surface == 0) p.xz *= iParams.z;  // the bark's own girth (a mesh's part scale)
    if (iEmission.a > 0.0) {
        // The face folds and crawls as the distortion rises.
        float w = sin(p.y * 31.0 + uTime * 11.0) * sin(p.x * 27.0 - uTime * 7.0 + p.z * 19.0);
        p += aNormal * iEmission.a * (0.25 * w + 0.1);
    }
    vec4 world = iModel * vec4(p, 1.0);
    float sway = aSurface.y * iParams.x * (surface == 1 ? 0.012 : 0.006);
    world.x += sway * sin(uTime * 1.3 + iParams.y);
    world.z += sway * 0.6 * cos(uTime * 1.1 + iParams.y * 1.7);
    gl_Position = uViewProjection * world;
#ifndef DEPTH_ONLY
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    int k = clamp(surface, 0, 13);
    vUv = aUv * kTiling[k];
    vResponse = kResponse[k];
    vChannel = kChannel[k];
    vTerms = vec3(kWrap[k], kSheen[k], kSelfLit[k]);
    vSurface = surface;
    vColor = surface == 1 ? iColorB : iColorA;
    // Emission is given as a display colour: faint ones stay unseen in the dark, strong ones glow.
    vGlow = min(pow(max(iEmission.rgb, vec3(0.0)), vec3(2.2)), vec3(16.0));
    vMist = Mist(world.xyz);
    vObject = p * vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
    vObjectNormal = aNormal;
#endif
}
)";
    return s;
}

std::string SceneFragmentShader(SceneShading shading, bool lamp, bool glow, bool otherLights) {
    std::string s = kHeader;
    if (!lamp) s += "#define NO_SHADOW\n";
    if (!otherLights) s += "#define FEW_LIGHTS\n";
    // A ground request with glow gives the same text as one without, matching GlowIndex, which
    // files both under index 0.
    if (glow && shading != SceneShading::Ground) s += "#define GLOW\n";
    // Common needs no define, since the #else branches are its path. Patterned and Water follow
    // that path too and replace the result just for ids 9 to 11 and id 12, so another surface
    // drawn with them still shades as a common one.
    switch (shading) {
        case SceneShading::Common: break;
        case SceneShading::Ground: s += "#define GROUND\n"; break;
        case SceneShading::Patterned: s += "#define PATTERNED\n"; break;
        case SceneShading::Water: s += "#define WATER\n"; break;
        case SceneShading::Plain: s += "#define PLAIN\n"; break;
    }
    // The snippets come after the defines because the body never tests NO_SHADOW or FEW_LIGHTS:
    // those can act just in the snippets, and a macro affects only text below it. They come before
    // the body because GLSL needs functions and uniforms declared before use.
    s += kGroundMist;
    s += kSceneLighting;
    s += kSurfacePatterns;
    // The normal is flipped on back faces, so facing is measured on the side being seen. As a glow
    // example, a strongest channel of 2 gives strength 0.63 and a rim exponent of about 3.7:
    // nothing is added where the surface faces the eye, and about 0.57 of the hue at the
    // silhouette. Dividing by glow is guarded by the test above it. Water returns early, so it
    // gets neither sheen nor rim.
    s += R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in int vSurface;
in vec4 vColor;
flat in vec2 vResponse;
flat in vec4 vChannel;
flat in vec3 vTerms;
in vec3 vGlow;
in float vMist;
in vec3 vObject;
in vec3 vObjectNormal;
uniform float uTime;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 eye = uCameraPos - vWorld;
    float dist = length(eye);
    vec3 toEye = eye / max(dist, 1e-4);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    int k = clamp(vSurface, 0, 13);
#ifdef GROUND
    vec3 albedo = GroundAlbedo(vColor.rgb, vWorld);
    float wrap = 0.0;
#elif defined(PLAIN)
    vec3 albedo = vColor.rgb;
    float wrap = vTerms.x;
#else
    vec3 albedo = vColor.rgb * (vResponse.x + vResponse.y * dot(texture(uBark, vUv), vChannel));
    float wrap = vTerms.x;
#endif
#ifdef PATTERNED
    if (k >= 9 && k <= 11) albedo = PatternAlbedo(k, vColor.rgb, vObject, vObjectNormal);
#endif
#ifdef WATER
    if (k == 12) {
        // Still water: almost black, the sky's glow at a glancing look, the lamps and the moon
        // mirrored in glints that slow ripples break up.
        vec2 ripple = texture(uGround, vWorld.xz * 0.35 + vec2(uTime * 0.02, uTime * 0.013)).rb - 0.5;
        vec3 wn = normalize(vec3(ripple.x * 0.25, 1.0, ripple.y * 0.25));
        float fresnel = pow(1.0 - clamp(dot(wn, toEye), 0.0, 1.0), 4.0);
        vec3 sky = pow(uFogColor, vec3(2.2)) * 2.5;
        vec3 c = vColor.rgb * Irradiance(vWorld, wn, 0.0) + sky * fresnel + Glints(vWorld, wn, toEye, 180.0) * 0.6;
        fragColor = vec4(FogAt(c, dist, vMist), 1.0);
        return;
    }
#endif
#if defined(GROUND) || defined(PLAIN)
    vec3 c = albedo * Irradiance(vWorld, n, wrap);
#else
    float sheen = vTerms.y * (1.0 - facing) * (1.0 - facing);
    vec3 c = (albedo + sheen) * Irradiance(vWorld, n, wrap) + albedo * vTerms.z;
#endif
#ifdef GLOW
    // A glowing body keeps its dark middle and glows at its edges: the glow's strength saturates
    // (so a card's strong emission widens and brightens the rim but never floods the body with
    // full colour), keeping its hue.
    float glow = max(vGlow.r, max(vGlow.g, vGlow.b));
    if (glow > 0.0) {
        float strength = 1.0 - exp(-0.5 * glow);
        float rim = pow(1.0 - facing, mix(5.0, 3.0, strength));
        c += vGlow / glow * strength * 0.9 * rim;
    }
#endif
    fragColor = vec4(FogAt(c, dist, vMist), 1.0);
}
)";
    return s;
}

std::string DepthFragmentShader() {
    // Depth is written by the rasteriser, so the shadow pass needs no colour output.
    return std::string(kHeader) + "void main() {}\n";
}

// Places tufts without any per-instance buffer: the instance number picks a grid cell, and hashes
// of that cell's world position give its offset, turn, size and shade. A tuft therefore stays put
// as the camera moves and the drawn block shifts.
std::string GrassVertexShader() {
    std::string s = kHeader;
    // Also brings in uHeights, which the body samples to stand each tuft on the terrain.
    s += kGroundMist;
    // With uGrid 10, instance 23 is cell (3, 2) from uCellMin. The rejection test uses per-tuft
    // values alone, so all vertices of a tuft land on the same point outside the view and no
    // triangle survives. With a distance of 40, tufts are full size up to 32, half at 36 and gone
    // at 40; wear shrinks them from 0.3 and removes them at 0.65.
    s += R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aSurface;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec2 uCentre;       // the camera's ground position
uniform float uSpacing;     // metres between tufts
uniform ivec2 uCellMin;     // the first grid cell of the block drawn
uniform int uGrid;          // cells per row of that block
uniform float uLayerSeed;   // each detail layer scatters its own way
uniform float uDistance;    // the detail distance
uniform vec2 uTerrainOrigin;
uniform vec2 uTerrainSize;
uniform float uTerrainBase;
uniform sampler2D uWear;    // worn ground (paths) grows no grass
uniform float uTurbulence;
out vec3 vWorld;
out vec3 vNormal;
out float vShade;
out float vMist;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    ivec2 cell = uCellMin + ivec2(gl_InstanceID % uGrid, gl_InstanceID / uGrid);
    vec2 at = vec2(cell) * uSpacing;
    float h1 = Hash(at + uLayerSeed), h2 = Hash(at + 17.3 + uLayerSeed);
    at += (vec2(h1, h2) - 0.5) * uSpacing;
    vec2 uv = (at - uTerrainOrigin) / uTerrainSize;
    float d = distance(at, uCentre);
    if (d > uDistance || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // outside the view: the tuft is not drawn
        vWorld = vec3(0.0);
        vNormal = vec3(0.0, 1.0, 0.0);
        vShade = 0.0;
        vMist = 0.0;
        return;
    }
    // Tufts shrink into the ground towards the detail distance rather than popping.
    float scale = (0.6 + 0.8 * Hash(at + 3.1)) * clamp((uDistance - d) / (0.2 * uDistance), 0.0, 1.0);
    scale *= 1.0 - smoothstep(0.3, 0.65, texture(uWear, uv).r);
    float a = h1 * 6.2831;
    mat2 r = mat2(cos(a), sin(a), -sin(a), cos(a));
    vec3 p = aPosition * scale;
    p.xz = r * p.xz;
    float y = uTerrainBase + texture(uHeights, uv).r;
    vec3 world = vec3(at.x + p.x, y + p.y, at.y + p.z);
    world.x += aSurface.y * uTurbulence * 0.004 * sin(uTime * 2.0 + at.x * 0.3 + at.y * 0.2);
    gl_Position = uViewProjection * vec4(world, 1.0);
    vWorld = world;
    vNormal = vec3(r * aNormal.xz, aNormal.y).xzy;
    vShade = 0.6 + 0.5 * Hash(at + 9.7) + 0.3 * aSurface.y;
    vMist = MistAbove(world, p.y);  // a tuft stands on the ground: no height to look up
}
)";
    return s;
}

// Sets no variant defines, so grass gets the lighting snippet in its full form. Blades are seen
// from both sides, hence the normal flip.
std::string GrassFragmentShader() {
    std::string s = kHeader;
    s += kGroundMist;
    s += kSceneLighting;
    s += R"(
uniform vec3 uGrassColor;
in vec3 vWorld;
in vec3 vNormal;
in float vShade;
in float vMist;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = Shade(uGrassColor * vShade, vWorld, n, 0.7);
    fragColor = vec4(Fog(c, vWorld, vMist), 1.0);
}
)";
    return s;
}

std::string SkyVertexShader() {
    std::string s = kHeader;
    // Three vertices with no attributes make one triangle, (-1,-1), (3,-1) and (-1,3), which
    // covers the whole screen. Its depth is exactly the far plane, so against a depth buffer
    // cleared to 1 the depth test must accept equal values.
    s += R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
    return s;
}

std::string SkyFragmentShader() {
    std::string s = kHeader;
    // Each pixel is carried back to a world point on the far plane, and subtracting the camera
    // position gives the view direction, so the inverse matrix and uCameraPos must belong to the
    // same view. Stars hang on cells of that direction, which keeps them fixed as the camera
    // turns; about 3 cells in 1000 pass the 0.997 step, and they fade in between heights 0.05 and
    // 0.25.
    s += R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uStars;
in vec2 vNdc;
out vec4 fragColor;

float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y, 0.0, 1.0);
    // The fog colour at the horizon, deepening to a darker blue overhead.
    vec3 zenith = uFogColor * vec3(0.45, 0.55, 0.9);
    vec3 c = mix(uFogColor, zenith, pow(up, 0.6));
    // Faint stars: a sparse random grid on the sky, hidden near the horizon by the haze.
    vec3 cell = floor(dir * 180.0);
    float h = Hash(cell);
    float star = step(0.997, h) * smoothstep(0.05, 0.25, dir.y);
    float twinkle = 0.6 + 0.4 * fract(h * 91.7);
    c += vec3(0.4, 0.43, 0.52) * star * twinkle * uStars;
    fragColor = vec4(c, 1.0);
}
)";
    return s;
}

}  // namespace nw
