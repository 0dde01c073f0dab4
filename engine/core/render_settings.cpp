// The quality settings, the screen and the target frame rate, answered by the running engine.
#include "engine/core/render_settings.h"

#include "engine/core/engine.h"
#include "platform/application.h"

namespace nw {

namespace {
// A reference into the running engine, so setters take effect for the next reader at once. The
// accessors below neither check nor clamp values, and they need an engine to exist.
RenderSettings& S() { return Engine::Current().renderSettings; }
}  // namespace

namespace QualitySettings {
AnisotropicFiltering GetAnisotropicFiltering() { return S().anisotropic; }
void SetAnisotropicFiltering(AnisotropicFiltering mode) { S().anisotropic = mode; }
float LodBias() { return S().lodBias; }
void SetLodBias(float bias) { S().lodBias = bias; }
int PixelLightCount() { return S().pixelLightCount; }
void SetPixelLightCount(int count) { S().pixelLightCount = count; }
ShadowQuality Shadows() { return S().shadows; }
void SetShadows(ShadowQuality quality) { S().shadows = quality; }
ShadowResolution GetShadowResolution() { return S().shadowResolution; }
void SetShadowResolution(ShadowResolution resolution) { S().shadowResolution = resolution; }
int MasterTextureLimit() { return S().masterTextureLimit; }
void SetMasterTextureLimit(int limit) { S().masterTextureLimit = limit; }
// The factor is simply the engine's renderScale under the platform's name for it.
float ResolutionScalingFixedDPIFactor() { return S().renderScale; }
void SetResolutionScalingFixedDPIFactor(float factor) { S().renderScale = factor; }
}  // namespace QualitySettings

namespace Screen {
// A view of the engine's list, not a copy.
std::span<const Resolution> Resolutions() { return S().resolutions; }
void SetResolution(int width, int height, bool fullScreen) {
    RenderSettings& s = S();
    // Only a request: Width, Height and FullScreen keep giving the old values until it is carried
    // out. There is one slot, so a second call before then replaces the first.
    s.resolutionRequested = true;
    s.requestedWidth = width;
    s.requestedHeight = height;
    s.requestedFullScreen = fullScreen;
    // Headless runs have no window to resize: the request takes effect at once.
    if (Application::IsHeadless() && width > 0 && height > 0) {
        s.width = width;
        s.height = height;
        s.fullScreen = fullScreen;
        // Marks the request as answered. In a headless run a width or height of 0 or less skips
        // this block, so the size stays and the request remains pending.
        s.resolutionRequested = false;
    }
}
int Width() { return S().width; }
int Height() { return S().height; }
bool FullScreen() { return S().fullScreen; }
}  // namespace Screen

// Counts the last frame, not the one being drawn.
int RenderStats::DrawCalls() { return S().drawCallsLastFrame; }

int Application::TargetFrameRate() { return Engine::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Engine::Current().targetFrameRate = framesPerSecond; }

}  // namespace nw
