// What a windowed run owes the desktop besides its picture: the screensaver (and the idle sleep
// the desktop ties to it) held off while a match plays and allowed again in menus and while
// paused, and the window's last mode and size for the preference store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/main_loop.h"
#include "engine/app/window_memory.h"
#include "engine/core/clock.h"
#include "engine/render/render_settings.h"

namespace nw {

struct DesktopSessionLinks {
    const std::string& sceneName;    // the loaded scene's
    const Clock& clock;              // a time scale of 0 is the pause menu
    const RenderSettings& settings;  // the window's size and mode as drawn
};

// True while `scene` is one of `matchScenes` and time runs.
bool MatchPlays(const std::string& scene, float timeScale, const std::vector<std::string>& matchScenes);

class DesktopSession : public FrameObserver {
public:
    // `allowScreenSaver` is called on the first frame and then whenever the answer changes.
    // `start` is the mode the window was opened in.
    DesktopSession(DesktopSessionLinks links, std::vector<std::string> matchScenes,
                   std::function<void(bool allowed)> allowScreenSaver, WindowMode start);

    void OnFrame(const FrameCost& cost) override;
    // The mode to open the next run in: full screen or not as now, at the plain window's last
    // size (the one it was opened at while it has only been full screen).
    const WindowMode& LastMode() const { return mode_; }

private:
    DesktopSessionLinks links_;
    std::vector<std::string> matchScenes_;
    std::function<void(bool)> allowScreenSaver_;
    WindowMode mode_;
    bool told_ = false;
    bool allowed_ = true;
};

}  // namespace nw
