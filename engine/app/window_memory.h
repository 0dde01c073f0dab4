// The window's last mode and size, kept in the preference store so the next start opens the
// window the player left: Assembly_Window_Width and Assembly_Window_Height (the plain window's
// size, also while full screen) and Assembly_Window_Full_Screen (0 or 1).
#pragma once

#include "engine/prefs/pref_store.h"

namespace nw {

struct WindowMode {
    int width = 1280;
    int height = 720;
    bool fullScreen = true;
    bool operator==(const WindowMode&) const = default;
};

// The stored mode; a size missing, not positive or beyond 16384 falls back to `fallback`'s.
WindowMode RecallWindowMode(const PrefStore& prefs, const WindowMode& fallback);
// Stores the mode (the store writes only values that changed); an implausible size is not stored.
void RememberWindowMode(PrefStore& prefs, const WindowMode& mode);

}  // namespace nw
