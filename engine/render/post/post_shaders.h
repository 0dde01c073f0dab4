// GLSL 3.30 sources of the full-screen passes. Every pass draws one triangle that covers the
// viewport and reads the previous picture from `src` through picture coordinates `uv`, so the
// last pass can draw at the target's size without a separate scaling pass.
#pragma once

namespace nw::post_shaders {

extern const char* const kFullScreenVertex;
extern const char* const kChromaticFragment;
extern const char* const kSunShaftsLightFragment;
extern const char* const kSunShaftsFragment;
extern const char* const kLensRainFragment;
extern const char* const kNoiseFragment;
extern const char* const kGlitchFragment;

// Must match the array sizes of the rain and glitch passes.
inline constexpr int kRainDrops = 40;
inline constexpr int kGlitchBlocks = 4;
inline constexpr int kGlitchBands = 3;

}  // namespace nw::post_shaders
