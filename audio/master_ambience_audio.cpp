#include "audio/master_ambience_audio.h"

#include "platform/time.h"

namespace nw {

void MasterAmbienceAudio::Update() {
    float target = toDown ? minVolume : maxVolume;
    float t = Time::DeltaTime() * speed;
    for (const auto& ref : mainSource) {
        if (AudioSource* s = ref.Get()) s->SetVolume(Lerp(s->volume, target, t));
    }
}

void MasterAmbienceAudio::Reflect(TypeBuilder<MasterAmbienceAudio>& t) {
    t.Field<&MasterAmbienceAudio::mainSource>("mainSource");
    t.Field<&MasterAmbienceAudio::minVolume>("minVolume");
    t.Field<&MasterAmbienceAudio::maxVolume>("maxVolume");
    t.Field<&MasterAmbienceAudio::speed>("speed");
    t.Field<&MasterAmbienceAudio::toDown>("toDown", FieldAccess::Runtime);
    t.Method<&MasterAmbienceAudio::Down>("Down");
    t.Method<&MasterAmbienceAudio::Up>("Up");
}

}  // namespace nw
