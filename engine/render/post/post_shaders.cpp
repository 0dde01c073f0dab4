/*
 * GLSL for a chain of full-screen passes. One vertex stage supplies the picture coordinates, and
 * the fragment stages turn them into source lookups, so an effect that moves the picture does it
 * by shifting the coordinate before the read. The sun shafts take two passes: the first marches
 * through depth and leaves its light in the red channel, the second adds that light to the
 * picture. Drops, blocks and bands arrive as fixed uniform arrays with a count beside them; the
 * loops trust that count, so it must not exceed the array's size.
 */
#include "engine/render/post/post_shaders.h"

namespace nw::post_shaders {

// Works from gl_VertexID alone, so a draw of three vertices needs no vertex buffer, though a core
// context still wants a vertex array bound. The corners land at (-1,-1), (3,-1) and (-1,3) in clip
// space; what sticks out is clipped, and uv runs from 0 to 1 across the viewport with y pointing
// up. A single triangle has no diagonal seam through the picture, where two would shade some pixel
// blocks twice.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
    // (0,0), (2,0), (0,2): one triangle whose inner part covers the viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shared by the passes that need per-frame noise: an integer hash, so the pattern does not
// depend on float precision of the driver.
#define NW_POST_HASH                                                      \
    "uint Hash(uvec3 v) {\n"                                              \
    "    v = v * 1664525u + 1013904223u;\n"                               \
    "    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;\n"         \
    "    v ^= v >> 16u;\n"                                                \
    "    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;\n"         \
    "    return v.x ^ v.y ^ v.z;\n"                                       \
    "}\n"                                                                 \
    "float Rand(uvec3 v) { return float(Hash(v) & 0xffffffu) / 16777216.0; }\n"

const char* const kChromaticFragment = R"(#version 330 core
uniform sampler2D src;
uniform vec3 scale;  // per channel radial scale about the centre
in vec2 uv;
out vec4 color;
void main() {
    vec2 d = uv - 0.5;
    color = vec4(texture(src, 0.5 + d * scale.r).r, texture(src, 0.5 + d * scale.g).g,
                 texture(src, 0.5 + d * scale.b).b, 1.0);
}
)";

// The shafts' light alone, marched at half the picture's size: the march blurs it along the
// rays anyway, so the full size would only repeat each value four times over.
const char* const kSunShaftsLightFragment = R"(#version 330 core
uniform sampler2D depth;
uniform vec2 sun;        // picture coordinates, may lie outside 0..1
uniform float aspect;    // width / height
uniform float nearPlane;
uniform float farPlane;
in vec2 uv;
out vec4 color;
const int kSamples = 48;
float Sky(vec2 p) {
    if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 0.0;
    float z = texture(depth, p).r * 2.0 - 1.0;
    float linear = 2.0 * nearPlane * farPlane / (farPlane + nearPlane - z * (farPlane - nearPlane));
    return smoothstep(0.85, 0.98, linear / farPlane);
}
void main() {
    // March from the pixel towards the sun; sky near the sun lets light through, anything
    // nearer than the far distance blocks it, which draws the shafts between the trees.
    vec2 stepUv = (sun - uv) / float(kSamples);
    vec2 p = uv;
    float light = 0.0;
    float weight = 1.0;
    for (int i = 0; i < kSamples; ++i) {
        p += stepUv;
        vec2 fromSun = (p - sun) * vec2(aspect, 1.0);
        float glow = max(0.0, 1.0 - length(fromSun) * 1.6);
        light += Sky(p) * glow * glow * weight;
        weight *= 0.97;
    }
    color = vec4(light * 1.8 / float(kSamples), 0.0, 0.0, 1.0);
}
)";

// The picture with the marched light added in the sun's colour.
const char* const kSunShaftsFragment = R"(#version 330 core
uniform sampler2D src;
uniform sampler2D shafts;  // the light, half size, filtered up
uniform vec3 tint;         // sun colour times intensity
uniform float fade;        // 1 with the sun on screen, towards 0 as it leaves
in vec2 uv;
out vec4 color;
void main() {
    color = vec4(texture(src, uv).rgb + tint * texture(shafts, uv).r * fade, 1.0);
}
)";

const char* const kLensRainFragment = R"(#version 330 core
uniform sampler2D src;
uniform vec4 drops[40];  // x, y (picture coordinates), radius (picture heights), running 0..1
uniform int dropCount;
uniform float aspect;
in vec2 uv;
out vec4 color;
void main() {
    vec2 sampleUv = uv;
    float shade = 0.0;
    float highlight = 0.0;
    for (int i = 0; i < dropCount; ++i) {
        vec4 d = drops[i];
        vec2 q = (uv - d.xy) * vec2(aspect, 1.0);
        // A running drop trails a tail upwards: stretch its upper half.
        if (q.y > 0.0) q.y /= 1.0 + 2.0 * d.w;
        float r = length(q) / d.z;
        if (r < 1.0) {
            // A drop is a small lens that shows the picture around it, upside down.
            vec2 flipped = -q * (1.0 + 1.5 * sqrt(1.0 - r * r));
            sampleUv = d.xy + flipped / vec2(aspect, 1.0);
            shade = smoothstep(0.6, 1.0, r) * 0.35;
            highlight = smoothstep(0.35, 0.0, length(q / d.z - vec2(-0.3, 0.35))) * 0.25;
            break;
        }
    }
    vec3 c = texture(src, clamp(sampleUv, 0.0, 1.0)).rgb;
    color = vec4(c * (1.0 - shade) + highlight, 1.0);
}
)";

// Television static from a weak signal. It must frighten yet let the player glimpse what he
// fears: at full strength the picture sinks under snow and rolling hum bars but keeps its
// shapes, instead of being replaced by grey snow.
const char* const kNoiseFragment = "#version 330 core\n" NW_POST_HASH R"(
uniform sampler2D src;
uniform float strength;  // 0..1
uniform float grain;     // pixels of the picture per grain
uniform vec2 pictureSize;
uniform uint frame;
uniform float barPhase;  // 0..1, how far the hum bars have rolled
in vec2 uv;
out vec4 color;
void main() {
    float s = strength;
    vec2 px = uv * pictureSize;
    // The lines lose their horizontal hold by a pixel or two.
    uint line = uint(px.y / grain);
    float slip = (Rand(uvec3(line, frame, 3u)) - 0.5) * 3.0 * s * s * grain / pictureSize.x;
    vec3 c = texture(src, uv + vec2(slip, 0.0)).rgb;
    // Colour drains out of a weak signal before its shapes do.
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(luma), 0.65 * s);
    // Snow with no bias of its own (the sum of two draws), so dark stays dark under it.
    uvec2 cell = uvec2(px / grain);
    float snow = Rand(uvec3(cell, frame)) + Rand(uvec3(cell, frame ^ 0x5bd1e995u)) - 1.0;
    // Hum bars roll up the picture; rows of the static brighten and dim together.
    // pow(wave, 6) by products: a software rasteriser's pow is a log and an exp for every pixel.
    float wave = 0.5 + 0.5 * sin(6.2831853 * (uv.y * 1.3 - barPhase));
    float wave2 = wave * wave;
    float bar = wave2 * wave2 * wave2;
    float row = Rand(uvec3(uint(px.y / (grain * 2.0)), frame, 7u));
    float amount = s * (0.09 + 0.07 * bar + 0.05 * row);
    // A weak signal turns its gain up: the dark of the picture brightens along with its noise
    // (without washing out what is bright already), so its shapes stay in sight under the snow.
    c += 0.8 * s * c * (1.0 - min(c, 1.0));
    // The edges close in, which keeps the eye on what stands in the middle.
    vec2 d = (uv - 0.5) * vec2(pictureSize.x / pictureSize.y, 1.0);
    float edge = 1.0 - 0.35 * s * smoothstep(0.35, 0.95, length(d));
    c = (c + vec3(snow * amount + s * (0.02 + 0.04 * bar))) * edge;
    color = vec4(c, 1.0);
}
)";

// The shifts add up in p before the single texture read, while rows, blocks and bands are tested
// against uv, so their outlines stay put when a flash rolls the picture. Tears move a group of
// tearRows rows by at most half of tearAmount either way, and the same seed repeats the same
// tears. A block holds left, bottom, right, top; a band holds its lower and upper edge, the
// recolouring choice and the blend. TameRed comes last because the recolouring before it can
// create new red: (0.9, 0, 0) becomes (0.9, 0.15, 0.15), where red is 0.75 of the sum.
const char* const kGlitchFragment = "#version 330 core\n" NW_POST_HASH R"(
uniform sampler2D src;
uniform vec2 pictureSize;
uniform float tearAmount;
uniform float tearDensity;
uniform float tearRows;
uniform uint seed;
uniform int blockCount;
uniform vec4 blocks[4];
uniform float blockShift[4];
uniform int bandCount;
uniform vec4 bands[3];
uniform int flash;
uniform float roll;   // picture heights the flash slips the picture up by
uniform int safe;     // safe flashes: a grey blink instead of inversion, and no saturated red
in vec2 uv;
out vec4 color;

// Red is held to three quarters of a pixel's sum by lifting green and blue (a saturated red,
// four fifths and more, is what the flash guidance forbids), so whatever the glitch moves or
// recolours never flashes saturated red, and the figure's glow stays red.
vec3 TameRed(vec3 c) {
    float need = c.r / 3.0 - (c.g + c.b);
    return need > 0.0 ? c + vec3(0.0, need * 0.5, need * 0.5) : c;
}

void main() {
    vec2 p = uv;
    if (flash != 0) p.y = fract(p.y + roll);  // the picture loses its vertical hold for a frame
    uint group = uint(floor(uv.y * pictureSize.y / tearRows));
    if (Rand(uvec3(group, seed, 1u)) < tearDensity) p.x += (Rand(uvec3(group, seed, 2u)) - 0.5) * tearAmount;
    for (int i = 0; i < blockCount; ++i) {
        vec4 b = blocks[i];
        if (uv.x >= b.x && uv.x < b.z && uv.y >= b.y && uv.y < b.w) p.x += blockShift[i];
    }
    // Torn lines wrap around like a picture that lost its line sync.
    vec3 c = texture(src, vec2(fract(p.x), p.y)).rgb;
    for (int i = 0; i < bandCount; ++i) {
        vec4 b = bands[i];
        if (uv.y >= b.x && uv.y < b.y) {
            vec3 shifted = b.z < 0.5 ? c.brg : (b.z < 1.5 ? c.gbr : vec3(c.r, 0.0, c.b));
            c = mix(c, shifted, b.w);
        }
    }
    if (flash != 0) c = safe != 0 ? mix(c, vec3(0.55), 0.3) : vec3(1.0) - c;
    if (safe != 0) c = TameRed(c);
    color = vec4(c, 1.0);
}
)";

#undef NW_POST_HASH

}  // namespace nw::post_shaders
