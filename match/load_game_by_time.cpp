#include "match/load_game_by_time.h"

#include "platform/application.h"

namespace nw {

void LoadGameByTime::Awake() {
    if (useMaterAudioTransition) masterVolumeScript = Scene::FindFirst<MasterVolume>();
}

void LoadGameByTime::Start() { Invoke("Fade", timeToFade); }

void LoadGameByTime::Fade() {
    if (GameObject* f = fadeScreen.Get()) f->SetActive(true);
    else ReportAuthoringError("fadeScreen", "needs the fade screen object");
    if (useMaterAudioTransition) {
        if (MasterVolume* mv = masterVolumeScript.Get()) mv->FadeOut();
        else ReportAuthoringError("masterVolumeScript", "the scene has no MasterVolume to fade out");
    }
    Invoke("LoadGame", timeToScene);
}

void LoadGameByTime::LoadGame() { Application::LoadScene(sceneName); }

void LoadGameByTime::Reflect(TypeBuilder<LoadGameByTime>& t) {
    t.Field<&LoadGameByTime::sceneName>("sceneName");
    t.Field<&LoadGameByTime::fadeScreen>("fadeScreen");
    t.Field<&LoadGameByTime::timeToFade>("timeToFade");
    t.Field<&LoadGameByTime::timeToScene>("timeToScene");
    t.Field<&LoadGameByTime::useMaterAudioTransition>("useMaterAudioTransition");
    t.Field<&LoadGameByTime::masterVolumeScript>("masterVolumeScript", FieldAccess::Runtime);
    t.Method<&LoadGameByTime::Fade>("Fade");
    t.Method<&LoadGameByTime::LoadGame>("LoadGame");
}

}  // namespace nw
