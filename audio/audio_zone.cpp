#include "audio/audio_zone.h"

#include "match/tags.h"
#include "platform/time.h"

namespace nw {

void AudioZone::Awake() {
    master = Ref<MasterAmbienceAudio>(Scene::FindFirst<MasterAmbienceAudio>());
    source = Ref<AudioSource>(GetComponent<AudioSource>());
    // Starts silent and unshifted: an ambience the player stands in does not move past him.
    if (AudioSource* s = source.Get()) {
        s->SetVolume(0);
        s->dopplerLevel = 0;
    }
    if (BoxCollider* box = GetComponent<BoxCollider>()) {
        box->isTrigger = true;
    } else {
        ReportAuthoringError("isIn", "needs a BoxCollider on its own object: without one the player is never inside");
    }
}

void AudioZone::Update() {
    AudioSource* s = source.Get();
    if (!s) {
        ReportAuthoringError("source", "needs an AudioSource on its own object");
        return;
    }
    const float t = Time::DeltaTime() * speed;
    if (!isIn) {
        s->SetVolume(Lerp(s->volume, minVolume, t));
        return;
    }
    s->SetVolume(Lerp(s->volume, maxVolume, t));
    // Rewritten every frame while inside: the zone holds the general ambience at its own level.
    if (MasterAmbienceAudio* m = master.Get()) m->minVolume = minMatserAudio;
}

void AudioZone::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject().CompareTag(tags::kPlayer)) return;
    isIn = true;
    if (MasterAmbienceAudio* m = master.Get()) m->Down();
    else ReportAuthoringError("master", "no MasterAmbienceAudio in the scene");
}

void AudioZone::OnTriggerExit(Collider& other) {
    if (!other.GetGameObject().CompareTag(tags::kPlayer)) return;
    // Zones do not count nesting: leaving one raises the ambience even inside another.
    isIn = false;
    if (MasterAmbienceAudio* m = master.Get()) m->Up();
    else ReportAuthoringError("master", "no MasterAmbienceAudio in the scene");
}

void AudioZone::Reflect(TypeBuilder<AudioZone>& t) {
    NW_FIELD(t, gizmoColor);
    NW_FIELD(t, source, FieldAccess::Runtime);
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, minMatserAudio);
    NW_FIELD(t, speed);
    NW_FIELD(t, master, FieldAccess::Runtime);
    NW_FIELD(t, isIn, FieldAccess::Runtime);
}

}  // namespace nw
