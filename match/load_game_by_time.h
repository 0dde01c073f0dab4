// Moves a scene on by itself: `timeToFade` after the scene starts it shows the fade (and, if
// asked, fades the master volume out), `timeToScene` later it loads `sceneName`.
#pragma once

#include <string>

#include "audio/master_volume.h"
#include "platform/reflect.h"

namespace nw {

class LoadGameByTime : public Component {
public:
    std::string sceneName;
    Ref<GameObject> fadeScreen;
    float timeToFade = 0;   // seconds of game time from the scene's start to the fade
    float timeToScene = 0;  // seconds of game time from the fade to the scene change
    bool useMaterAudioTransition = false;
    Ref<MasterVolume> masterVolumeScript;

    void Awake() override;
    void Start() override;
    void Fade();
    void LoadGame();

    static void Reflect(TypeBuilder<LoadGameByTime>& t);
};

}  // namespace nw
