// The quality and screen settings the platform functions write and the drawing backend reads
// every frame. Headless runs keep them too, so appliers behave the same with and without a window.
#pragma once

#include <optional>
#include <vector>

#include "platform/rendering.h"

namespace nw {

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

struct RenderSettings {
    QualitySettings::AnisotropicFiltering anisotropic = QualitySettings::AnisotropicFiltering::Enable;
    float lodBias = 1;
    int pixelLightCount = 4;
    QualitySettings::ShadowQuality shadows = QualitySettings::ShadowQuality::All;
    QualitySettings::ShadowResolution shadowResolution = QualitySettings::ShadowResolution::Medium;
    int masterTextureLimit = 0;
    float renderScale = 1;

    // The display's modes, lowest first; the drawing backend fills them from the display. Headless
    // runs report one common 16:9 ladder.
    std::vector<Screen::Resolution> resolutions{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    int width = 1280;   // the window's drawable size
    int height = 720;
    bool fullScreen = false;
    // A resolution asked for by Screen::SetResolution, taken by the drawing backend at its next
    // submit (the latest request wins). Without a drawing backend (`immediateResolution`) a
    // request takes effect at once, since there is no window to resize.
    std::optional<ResolutionRequest> requestedResolution;
    bool immediateResolution = true;
    // What the drawing backend drew last frame (RenderStats::DrawCalls).
    int drawCallsLastFrame = 0;
};

}  // namespace nw
