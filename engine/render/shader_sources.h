// The GLSL of the scene passes: the instanced models (lit, and depth only for the shadow map),
// the grass around the camera, and the night sky.
#pragma once

#include <string>

namespace nw {

// Shaded lights at most in one pass; the pixel light count setting picks how many of them run.
constexpr int kMaxShadedLights = 8;

std::string SceneVertexShader(bool depthOnly);
std::string SceneFragmentShader();
std::string DepthFragmentShader();
std::string GrassVertexShader();
std::string GrassFragmentShader();
std::string SkyVertexShader();
std::string SkyFragmentShader();

}  // namespace nw
