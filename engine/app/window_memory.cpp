#include "engine/app/window_memory.h"

namespace nw {

namespace {

constexpr const char* kWidth = "Assembly_Window_Width";
constexpr const char* kHeight = "Assembly_Window_Height";
constexpr const char* kFullScreen = "Assembly_Window_Full_Screen";
constexpr int kLargest = 16384;  // what --window accepts, too

bool Plausible(int edge) { return edge > 0 && edge <= kLargest; }

}  // namespace

WindowMode RecallWindowMode(const PrefStore& prefs, const WindowMode& fallback) {
    WindowMode mode = fallback;
    // A size is taken whole or not at all, so a damaged or missing key never pairs one stored
    // edge with a fallback one (0, a missing key's answer, is not plausible).
    const int w = prefs.GetInt(kWidth, 0);
    const int h = prefs.GetInt(kHeight, 0);
    if (Plausible(w) && Plausible(h)) {
        mode.width = w;
        mode.height = h;
    }
    mode.fullScreen = prefs.GetInt(kFullScreen, fallback.fullScreen ? 1 : 0) != 0;
    return mode;
}

void RememberWindowMode(PrefStore& prefs, const WindowMode& mode) {
    if (Plausible(mode.width) && Plausible(mode.height)) {
        prefs.SetInt(kWidth, mode.width);
        prefs.SetInt(kHeight, mode.height);
    }
    prefs.SetInt(kFullScreen, mode.fullScreen ? 1 : 0);
}

}  // namespace nw
