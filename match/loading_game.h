// Loads a scene by name after a fade: shows the fade screen and fades the master volume out after
// `timeToFade`, replaces the scene after `seconds` (both game time). Also quits with the same fade.
#pragma once

#include <string>

#include "audio/master_volume.h"
#include "platform/reflect.h"

namespace nw {

class LoadingGame : public Component {
public:
    Ref<GameObject> fadeScreen;  // inactive full-screen fade; activating it plays the fade
    float timeToFade = 0;        // seconds of game time from Loading to the fade
    float seconds = 0;           // seconds of game time from Loading to the scene change
    std::string scene;           // the scene Loading asked for
    bool useRealtime = false;    // whether Exit waits in real time
    Ref<MasterVolume> masterVolumeScript;

    // Every call adds one more pending fade and load; all pending loads take whatever `scene`
    // holds when they run, so the first call's timing and the last call's scene win.
    void Loading(const std::string& sceneName);
    void FadeScreen();
    void Ready();
    void Exit();
    void Quit();
    void Awake() override;

    static void Reflect(TypeBuilder<LoadingGame>& t);
};

}  // namespace nw
