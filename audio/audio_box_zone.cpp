/*
 * Links one box to three sounds: its own source, the scene's atmosphere and the optional muffling.
 * Awake fills the references, and the trigger callbacks pass the player's crossings to Cross,
 * which sets isIn and switches the other two at once. Active then reads isIn each frame to choose
 * the volume its source moves toward, so a crossing changes a target and never the volume itself.
 */
#include "audio/audio_box_zone.h"

#include "audio/audio_supressor.h"
#include "match/tags.h"
#include "platform/time.h"

namespace nw {

void AudioBoxZone::Awake() {
    source = Ref<AudioSource>(GetComponent<AudioSource>());
    bCollider = Ref<BoxCollider>(GetComponent<BoxCollider>());
    atmosphere = Ref<GlobalAtmosphere>(Scene::FindFirst<GlobalAtmosphere>());
}

void AudioBoxZone::Active() {
    AudioSource* s = source.Get();
    if (!s) {
        ReportAuthoringError("source", "needs an AudioSource on its own object");
        return;
    }
    // Each step covers a fraction of the gap that is left: with frames of 0.02 s a volume of 0
    // heading for 1 goes to 0.02, then 0.0396, slowing as it nears.
    s->SetVolume(Lerp(s->volume, isIn ? maxVolume : minVolume, Time::DeltaTime()));
}

void AudioBoxZone::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().CompareTag(tags::kPlayer)) Cross(true);
}

void AudioBoxZone::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().CompareTag(tags::kPlayer)) Cross(false);
}

void AudioBoxZone::Cross(bool entering) {
    // Zones do not count nesting: leaving one restarts the atmosphere even inside another.
    isIn = entering;
    // A missing atmosphere is reported but does not end the crossing, so the muffling below still
    // follows.
    if (GlobalAtmosphere* a = atmosphere.Get()) {
        if (entering) a->StopAtmosphere();
        else a->StartAtmosphere();
    } else {
        ReportAuthoringError("atmosphere", "no GlobalAtmosphere in the scene");
    }
    if (supressMode != Supressor::Supress) return;
    // Looked up at each crossing: the one scene-wide search a zone makes after its creation.
    if (AudioSupressor* muffle = Scene::FindFirst<AudioSupressor>()) {
        if (entering) muffle->Supress();
        else muffle->Normal();
    } else {
        ReportAuthoringError("supressMode", "Supress needs an AudioSupressor in the scene");
    }
}

void AudioBoxZone::Reflect(TypeBuilder<AudioBoxZone>& t) {
    NW_FIELD(t, gizmoColor);
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, supressMode);
    NW_FIELD(t, bCollider, FieldAccess::Runtime);
    NW_FIELD(t, source, FieldAccess::Runtime);
    NW_FIELD(t, atmosphere, FieldAccess::Runtime);
    NW_FIELD(t, isIn, FieldAccess::Runtime);
    NW_FIELD(t, autoRename);
    NW_METHOD(t, Active);
}

}  // namespace nw
