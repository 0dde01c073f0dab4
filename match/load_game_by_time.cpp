/*
 * Two delayed calls in a chain: Start schedules Fade and Fade schedules LoadGame, so with delays
 * of 2 and 3 the scene changes 5 seconds after Start.
 */
#include "match/load_game_by_time.h"

#include "platform/application.h"

namespace nw {

void LoadGameByTime::Awake() {
    // Looked up only if the flag is already on here; switched on later, Fade finds no volume and
    // reports it.
    if (useMaterAudioTransition) masterVolumeScript = Scene::FindFirst<MasterVolume>();
}

void LoadGameByTime::Start() { Invoke<&LoadGameByTime::Fade>(timeToFade); }

void LoadGameByTime::Fade() {
    if (GameObject* f = Require<&LoadGameByTime::fadeScreen>()) f->SetActive(true);
    if (useMaterAudioTransition) {
        if (MasterVolume* mv = masterVolumeScript.Get()) mv->FadeOut();
        else ReportAuthoringError("masterVolumeScript", "the scene has no MasterVolume to fade out");
    }
    // Scheduled even when the screen or volume is missing.
    Invoke<&LoadGameByTime::LoadGame>(timeToScene);
}

void LoadGameByTime::LoadGame() { Application::LoadScene(sceneName); }

void LoadGameByTime::Reflect(TypeBuilder<LoadGameByTime>& t) {
    NW_FIELD(t, sceneName);
    NW_FIELD(t, fadeScreen, Required("needs the fade screen object"));
    NW_FIELD(t, timeToFade);
    NW_FIELD(t, timeToScene);
    NW_FIELD(t, useMaterAudioTransition);
    NW_FIELD(t, masterVolumeScript, FieldAccess::Runtime);
    NW_METHOD(t, Fade);
    NW_METHOD(t, LoadGame);
}

}  // namespace nw
