/*
 * Checks when a desktop session allows the screen saver and which window mode it reports as the
 * last one. Desktop owns the scene name, clock and settings; the tests change them between frames,
 * the session reads them in OnFrame, and its callback appends to told. MatchPlays, which decides
 * whether a match is running, is tested by itself first.
 */
#include "engine/app/desktop_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace nw {
namespace {

TEST(MatchPlays, OnlyAMatchSceneWithTimeRunning) {
    const std::vector<std::string> match{"forest"};
    struct Case {
        const char* scene;
        float timeScale;
        bool plays;
    };
    const Case cases[] = {
        {"forest", 1, true}, {"forest", 0.5f, true}, {"forest", 0, false},  // the pause menu
        {"title", 1, false}, {"win", 1, false},      {"", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.timeScale));
        EXPECT_EQ(MatchPlays(c.scene, c.timeScale, match), c.plays);
    }
    // With no match scenes listed, even a running forest does not count as a match.
    EXPECT_FALSE(MatchPlays("forest", 1, {}));
}

// The engine's state as the session reads it, and what it told the window.
struct Desktop {
    std::string scene = "title";
    Clock clock;
    RenderSettings settings;
    std::vector<bool> told;
    // Declared last because members are built in order and the session is bound to those above.
    // The callback captures this, so a copied Desktop would still report into the first one's
    // told.
    DesktopSession session{{scene, clock, settings}, {"forest"}, [this](bool allowed) { told.push_back(allowed); },
                           WindowMode{1280, 720, true}};
    void Frame() { session.OnFrame(FrameCost{}); }
};

TEST(DesktopSession, TheScreenSaverIsHeldOffOnlyWhileTheMatchPlays) {
    Desktop d;
    d.Frame();  // the title: allowed, said once so SDL's default (held off) does not stand
    d.Frame();
    d.scene = "forest";
    d.Frame();
    d.Frame();
    d.clock.timeScale = 0;  // paused
    d.Frame();
    d.clock.timeScale = 1;
    d.Frame();
    d.scene = "lose";
    d.Frame();
    // Seven frames give five calls: the second title frame and the second forest frame change
    // nothing, so neither is told again.
    EXPECT_EQ(d.told, (std::vector<bool>{true, false, true, false, true}));
}

TEST(DesktopSession, TheLastPlainWindowSizeOutlivesFullScreen) {
    Desktop d;
    d.settings = {};
    d.settings.fullScreen = true;
    d.settings.width = 1920;
    d.settings.height = 1080;
    d.Frame();
    EXPECT_EQ(d.session.LastMode(), (WindowMode{1280, 720, true}));  // never windowed: the opening size
    d.settings.fullScreen = false;
    d.settings.width = 1000;
    d.settings.height = 640;
    d.Frame();
    EXPECT_EQ(d.session.LastMode(), (WindowMode{1000, 640, false}));
    // Going full screen changes only the flag in LastMode; 1920x1080 must not replace the 1000x640
    // to return to.
    d.settings.fullScreen = true;
    d.settings.width = 1920;
    d.settings.height = 1080;
    d.Frame();
    EXPECT_EQ(d.session.LastMode(), (WindowMode{1000, 640, true}));
}

}  // namespace
}  // namespace nw
