// The screen and the drawing statistics of platform/rendering.h, kept in the running engine's
// render settings.
#include "engine/core/current.h"
#include "engine/render/render_settings.h"
#include "platform/rendering.h"

namespace nw {

namespace {
RenderSettings& S() { return Current<RenderSettings>::Require("engine"); }
}  // namespace

namespace Screen {
std::span<const Resolution> Resolutions() { return S().resolutions; }
void SetResolution(int width, int height, bool fullScreen) {
    RenderSettings& s = S();
    if (!s.immediateResolution) {
        s.requestedResolution = ResolutionRequest{width, height, fullScreen};
        return;
    }
    if (width > 0 && height > 0) {
        s.width = width;
        s.height = height;
        s.fullScreen = fullScreen;
    }
}
int Width() { return S().width; }
int Height() { return S().height; }
bool FullScreen() { return S().fullScreen; }
}  // namespace Screen

int RenderStats::DrawCalls() { return S().drawCallsLastFrame; }

}  // namespace nw
