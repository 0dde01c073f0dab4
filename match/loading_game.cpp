#include "match/loading_game.h"

#include "platform/application.h"

namespace nw {

namespace {
constexpr float kExitDelaySeconds = 3;
}

void LoadingGame::Awake() { masterVolumeScript = Scene::FindFirst<MasterVolume>(); }

void LoadingGame::Loading(const std::string& sceneName) {
    Invoke("Ready", seconds);
    Invoke("FadeScreen", timeToFade);
    scene = sceneName;
}

void LoadingGame::FadeScreen() {
    // The picture fades even in a scene without a master volume.
    if (GameObject* f = fadeScreen.Get()) f->SetActive(true);
    else ReportAuthoringError("fadeScreen", "needs the fade screen object");
    if (MasterVolume* mv = masterVolumeScript.Get()) mv->FadeOut();
    else ReportAuthoringError("masterVolumeScript", "the scene has no MasterVolume to fade out");
}

void LoadingGame::Ready() { Application::LoadScene(scene); }

void LoadingGame::Exit() {
    FadeScreen();
    if (useRealtime) {
        WaitRealtime(kExitDelaySeconds, [] { Application::Quit(); });
    } else {
        Invoke("Quit", kExitDelaySeconds);
    }
}

void LoadingGame::Quit() { Application::Quit(); }

void LoadingGame::Reflect(TypeBuilder<LoadingGame>& t) {
    t.Field<&LoadingGame::fadeScreen>("fadeScreen");
    t.Field<&LoadingGame::timeToFade>("timeToFade");
    t.Field<&LoadingGame::seconds>("seconds");
    t.Field<&LoadingGame::scene>("scene", FieldAccess::Runtime);
    t.Field<&LoadingGame::useRealtime>("useRealtime");
    t.Field<&LoadingGame::masterVolumeScript>("masterVolumeScript", FieldAccess::Runtime);
    t.Method<&LoadingGame::Loading>("Loading");
    t.Method<&LoadingGame::FadeScreen>("FadeScreen");
    t.Method<&LoadingGame::Ready>("Ready");
    t.Method<&LoadingGame::Exit>("Exit");
    t.Method<&LoadingGame::Quit>("Quit");
}

}  // namespace nw
