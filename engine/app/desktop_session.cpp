/*
 * Each frame works out from the live scene name and time scale whether the screensaver may run,
 * reports only changes, and copies the window settings for LastMode.
 */
#include "engine/app/desktop_session.h"

#include <algorithm>
#include <utility>

namespace nw {

bool MatchPlays(const std::string& scene, float timeScale, const std::vector<std::string>& matchScenes) {
    return timeScale > 0 && std::find(matchScenes.begin(), matchScenes.end(), scene) != matchScenes.end();
}

DesktopSession::DesktopSession(DesktopSessionLinks links, std::vector<std::string> matchScenes,
                               std::function<void(bool allowed)> allowScreenSaver, WindowMode start)
    : links_(links), matchScenes_(std::move(matchScenes)), allowScreenSaver_(std::move(allowScreenSaver)), mode_(start) {}

void DesktopSession::OnFrame(const FrameCost&) {
    const bool allowed = !MatchPlays(links_.sceneName, links_.clock.timeScale, matchScenes_);
    // allowed_ starts true, so without told_ a first frame in a menu would report nothing.
    if (!told_ || allowed != allowed_) {
        told_ = true;
        allowed_ = allowed;
        if (allowScreenSaver_) allowScreenSaver_(allowed);
    }
    const RenderSettings& s = links_.settings;
    mode_.fullScreen = s.fullScreen;
    // Full screen leaves the size alone, so a 1280 by 720 window is remembered.
    if (!s.fullScreen) {
        mode_.width = s.width;
        mode_.height = s.height;
    }
}

}  // namespace nw
