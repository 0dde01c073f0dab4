// The quality settings of platform/rendering.h, kept in the running engine's render settings.
#include "engine/core/current.h"
#include "engine/render/render_settings.h"
#include "platform/rendering.h"

namespace nw::QualitySettings {

namespace {
// Fetched anew on every call and never stored here, so each getter and setter works on the
// settings that are current at that moment.
RenderSettings& S() { return Current<RenderSettings>::Require("engine"); }
}  // namespace

AnisotropicFiltering GetAnisotropicFiltering() { return S().anisotropic; }
void SetAnisotropicFiltering(AnisotropicFiltering mode) { S().anisotropic = mode; }
float LodBias() { return S().lodBias; }
// Stored as given, like every value set here: range checks are left to the code that reads the
// settings.
void SetLodBias(float bias) { S().lodBias = bias; }
int PixelLightCount() { return S().pixelLightCount; }
void SetPixelLightCount(int count) { S().pixelLightCount = count; }
ShadowQuality Shadows() { return S().shadows; }
void SetShadows(ShadowQuality quality) { S().shadows = quality; }
ShadowResolution GetShadowResolution() { return S().shadowResolution; }
void SetShadowResolution(ShadowResolution resolution) { S().shadowResolution = resolution; }
int MasterTextureLimit() { return S().masterTextureLimit; }
void SetMasterTextureLimit(int limit) { S().masterTextureLimit = limit; }
float ResolutionScalingFixedDPIFactor() { return S().renderScale; }
// Multiplies the window's size: 0.5 at 1280 x 720 draws the scene at 640 x 360. The render module
// uses 1 when this is zero, negative or not finite.
void SetResolutionScalingFixedDPIFactor(float factor) { S().renderScale = factor; }

}  // namespace nw::QualitySettings
