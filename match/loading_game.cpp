/*
 * Runs scene changes and quitting as delayed calls. Loading passes the name through the shared
 * field `scene`, which Ready reads only when it fires. Exit shares FadeScreen but starts it at
 * once.
 */
#include "match/loading_game.h"

#include "platform/application.h"

namespace nw {

namespace {
constexpr float kExitDelaySeconds = 3;
}

void LoadingGame::Awake() { masterVolumeScript = Scene::FindFirst<MasterVolume>(); }

void LoadingGame::Loading(const std::string& sceneName) {
    Invoke<&LoadingGame::Ready>(seconds);
    // Both delays count from this call: with seconds 5 and timeToFade 2, the fade has 3 seconds
    // before the load.
    Invoke<&LoadingGame::FadeScreen>(timeToFade);
    scene = sceneName;
}

void LoadingGame::FadeScreen() {
    // The picture fades even in a scene without a master volume.
    if (GameObject* f = Require<&LoadingGame::fadeScreen>()) f->SetActive(true);
    if (MasterVolume* mv = masterVolumeScript.Get()) mv->FadeOut();
    else ReportAuthoringError("masterVolumeScript", "the scene has no MasterVolume to fade out");
}

void LoadingGame::Ready() { Application::LoadScene(scene); }

void LoadingGame::Exit() {
    FadeScreen();
    if (useRealtime) {
        // Game time stands still at a time scale of 0, which PauseManager sets, so quitting from a
        // paused game needs the real-time wait.
        WaitRealtime(kExitDelaySeconds, [] { Application::Quit(); });
    } else {
        Invoke<&LoadingGame::Quit>(kExitDelaySeconds);
    }
}

void LoadingGame::Quit() { Application::Quit(); }

void LoadingGame::Reflect(TypeBuilder<LoadingGame>& t) {
    NW_FIELD(t, fadeScreen, Required("needs the fade screen object"));
    NW_FIELD(t, timeToFade);
    NW_FIELD(t, seconds);
    NW_FIELD(t, scene, FieldAccess::Runtime);
    NW_FIELD(t, useRealtime);
    NW_FIELD(t, masterVolumeScript, FieldAccess::Runtime);
    NW_METHOD(t, Loading);
    NW_METHOD(t, FadeScreen);
    NW_METHOD(t, Ready);
    NW_METHOD(t, Exit);
    NW_METHOD(t, Quit);
}

}  // namespace nw
