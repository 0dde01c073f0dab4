#include "audio/master_ambience_audio.h"

#include "platform/time.h"

namespace nw {

void MasterAmbienceAudio::Update() {
    float target = toDown ? minVolume : maxVolume;
    float t = Time::DeltaTime() * speed;
    for (const auto& ref : mainSource) {
        // Empty references are skipped without a report.
        if (AudioSource* s = ref.Get()) s->SetVolume(Lerp(s->volume, target, t));
    }
}

void MasterAmbienceAudio::Reflect(TypeBuilder<MasterAmbienceAudio>& t) {
    NW_FIELD(t, mainSource);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, speed);
    NW_FIELD(t, toDown, FieldAccess::Runtime);
    NW_METHOD(t, Down);
    NW_METHOD(t, Up);
}

}  // namespace nw
