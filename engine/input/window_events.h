// What the device layer tells the window's owner: the event pump reads every SDL event once a
// frame and hands the window's own events on through this interface, so the drawing backend
// never polls events itself.
#pragma once

namespace nw {

class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The drawable size changed (the user resized the window or the mode changed).
    virtual void OnWindowResized(int width, int height) = 0;
    // Alt+Enter: borderless full screen <-> a window.
    virtual void ToggleFullscreen() = 0;
    // The window gained or lost the keyboard focus.
    virtual void OnFocusChanged(bool /*focused*/) {}
};

}  // namespace nw
