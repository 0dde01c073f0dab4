#include "engine/render/shader_sources.h"

namespace nw {

namespace {

const char* kHeader = "#version 330 core\n#define MAX_LIGHTS 8\n";

// Moonlight, the flashlight and any lamps, with distance fog towards the camera's background.
// Light kinds: 0 directional (position holds the direction towards the light), 1 point, 2 spot.
const char* kLighting = R"(
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;            // start, end (metres)
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz, w kind
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb x intensity, w range
uniform vec4 uLightSpot[MAX_LIGHTS];   // xyz direction, w cos of the half angle
uniform int uShadowLight;              // index of the light with the shadow map, -1 none
uniform mat4 uShadowMatrix;
uniform int uShadowSoft;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;

float ShadowFactor(vec3 world, vec3 n, vec3 l) {
    vec3 offset = n * 0.04 + l * 0.02;
    vec4 s = uShadowMatrix * vec4(world + offset, 1.0);
    if (s.w <= 0.0) return 1.0;
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    if (uShadowSoft == 0) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int y = -1; y <= 1; y += 2)
        for (int x = -1; x <= 1; x += 2)
            sum += texture(uShadowMap, p + vec3(vec2(x, y) * uShadowTexel, 0.0));
    return sum * 0.25;
}

vec3 Shade(vec3 albedo, vec3 world, vec3 n, float wrap) {
    vec3 lit = uAmbient;
    // The shadow map is read once, outside the loop: a software rasteriser compiles every
    // texture read inside an unrolled loop again, and large shaders take long to compile.
    float shadow = 1.0;
    if (uShadowLight >= 0) {
        vec3 towards = normalize(uLightPos[uShadowLight].xyz - world);
        shadow = ShadowFactor(world, n, towards);
    }
    for (int i = 0; i < uLightCount; ++i) {
        vec4 lp = uLightPos[i];
        vec3 l;
        float att = 1.0;
        if (lp.w < 0.5) {
            l = lp.xyz;
        } else {
            vec3 d = lp.xyz - world;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float k = clamp(1.0 - (dist * dist) / (uLightColor[i].w * uLightColor[i].w), 0.0, 1.0);
            att = k * k / (1.0 + 0.04 * dist * dist);
            if (lp.w > 1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                float outer = uLightSpot[i].w;
                att *= smoothstep(outer, mix(outer, 1.0, 0.35), c);
            }
        }
        if (att <= 0.0) continue;
        float ndl = max((dot(n, l) + wrap) / (1.0 + wrap), 0.0);
        if (i == uShadowLight) att *= shadow;
        lit += uLightColor[i].rgb * ndl * att;
    }
    return albedo * lit;
}

// Lighting adds up in linear light; the picture and the fog colour are display values.
vec3 Fog(vec3 colour, vec3 world) {
    colour = pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2));
    float f = clamp((distance(world, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    return mix(colour, uFogColor, f);
}
)";

}  // namespace

std::string SceneVertexShader(bool depthOnly) {
    std::string s = kHeader;
    if (depthOnly) s += "#define DEPTH_ONLY\n";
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
out vec2 vUv;
flat out int vSurface;
out vec4 vColor;
out vec3 vEmission;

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
    vUv = aUv;
    vSurface = surface;
    vColor = surface == 1 ? iColorB : iColorA;
    vEmission = iEmission.rgb;
#endif
}
)";
    return s;
}

std::string SceneFragmentShader() {
    std::string s = kHeader;
    s += kLighting;
    s += R"(
uniform sampler2D uBark;
uniform sampler2D uGround;
uniform sampler2D uPaper;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in int vSurface;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vColor.rgb;
    float wrap = 0.0;
    if (vSurface == 0) {
        albedo *= 0.45 + 1.1 * texture(uBark, vUv * vec2(2.0, 0.5)).r;
    } else if (vSurface == 1) {
        albedo *= 0.5 + 1.0 * texture(uBark, vUv * vec2(1.5, 0.6)).g;
        wrap = 0.6;
    } else if (vSurface == 2) {
        vec4 g = texture(uGround, vWorld.xz * 0.25);
        albedo *= 0.55 + 0.9 * g.r;
        albedo = mix(albedo, vec3(0.13, 0.1, 0.07), g.g * 0.6);
    } else if (vSurface == 3) {
        albedo *= texture(uPaper, vUv).r;
    } else if (vSurface == 4) {
        albedo *= 0.6 + 0.8 * texture(uGround, vUv * 2.0 + vWorld.xz * 0.05).b;
    }
    vec3 c = Shade(albedo, vWorld, n, wrap) + vEmission * 0.15;  // a faint glow, not a lamp
    fragColor = vec4(Fog(c, vWorld), 1.0);
}
)";
    return s;
}

std::string DepthFragmentShader() {
    return std::string(kHeader) + "void main() {}\n";
}

std::string GrassVertexShader() {
    std::string s = kHeader;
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
uniform float uDistance;    // the detail distance
uniform vec2 uTerrainOrigin;
uniform vec2 uTerrainSize;
uniform float uTerrainBase;
uniform sampler2D uHeights;
uniform float uTurbulence;
out vec3 vWorld;
out vec3 vNormal;
out float vShade;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    ivec2 cell = uCellMin + ivec2(gl_InstanceID % uGrid, gl_InstanceID / uGrid);
    vec2 at = vec2(cell) * uSpacing;
    float h1 = Hash(at), h2 = Hash(at + 17.3);
    at += (vec2(h1, h2) - 0.5) * uSpacing;
    vec2 uv = (at - uTerrainOrigin) / uTerrainSize;
    float d = distance(at, uCentre);
    if (d > uDistance || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // outside the view: the tuft is not drawn
        vWorld = vec3(0.0);
        vNormal = vec3(0.0, 1.0, 0.0);
        vShade = 0.0;
        return;
    }
    // Tufts shrink into the ground towards the detail distance rather than popping.
    float scale = (0.6 + 0.8 * Hash(at + 3.1)) * clamp((uDistance - d) / (0.2 * uDistance), 0.0, 1.0);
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
}
)";
    return s;
}

std::string GrassFragmentShader() {
    std::string s = kHeader;
    s += kLighting;
    s += R"(
uniform vec3 uGrassColor;
in vec3 vWorld;
in vec3 vNormal;
in float vShade;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = Shade(uGrassColor * vShade, vWorld, n, 0.7);
    fragColor = vec4(Fog(c, vWorld), 1.0);
}
)";
    return s;
}

std::string SkyVertexShader() {
    std::string s = kHeader;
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
