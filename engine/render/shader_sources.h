// The GLSL of the scene passes: the instanced models (lit, and depth only for the shadow map),
// the grass around the camera, and the night sky.
#pragma once

#include <string>

namespace nw {

// Shaded lights at most in one pass; the pixel light count setting picks how many of them run.
constexpr int kMaxShadedLights = 8;

// Which surfaces a lit program shades beyond the common ones (bark, leaves, paper, plain, the
// figure's cloth and skin, twigs): the terrain's worn ground, the patterned boards, rust and
// concrete, or water; or only surfaces that read no texture (flat colours, grass). Each draws
// with its own program, so no pixel pays for the others.
enum class SceneShading { Common, Ground, Patterned, Water, Plain };
inline constexpr int kSceneShadings = 5;

std::string SceneVertexShader(bool depthOnly);
// `lamp` false: for copies the shadowed lamp cannot reach, which are drawn without its shadow
// map (and given the other lights only). `glow` false: for copies with no emission, drawn
// without the glowing rim (the ground never glows). `otherLights` false: for draws lit by at
// most one directional light and the shadowed lamp (the moon and the flashlight), drawn without
// the loops over the lights.
std::string SceneFragmentShader(SceneShading shading, bool lamp = true, bool glow = true, bool otherLights = true);
std::string DepthFragmentShader();
std::string GrassVertexShader();
std::string GrassFragmentShader();
std::string SkyVertexShader();
std::string SkyFragmentShader();

}  // namespace nw
