#include "audio/global_atmosphere.h"

#include "platform/time.h"

namespace nw {

void GlobalAtmosphere::Awake() { source = Ref<AudioSource>(GetComponent<AudioSource>()); }

void GlobalAtmosphere::Update() {
    AudioSource* s = source.Get();
    if (!s) {
        ReportAuthoringError("source", "needs an AudioSource on its own object");
        return;
    }
    // A fixed rate of one per second: the atmosphere has no speed of its own.
    s->SetVolume(Lerp(s->volume, playAtmosphere ? maxVolume : minVolume, Time::DeltaTime()));
}

void GlobalAtmosphere::Reflect(TypeBuilder<GlobalAtmosphere>& t) {
    NW_FIELD(t, source, FieldAccess::Runtime);
    NW_FIELD(t, playAtmosphere, FieldAccess::Runtime);
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_METHOD(t, StartAtmosphere);
    NW_METHOD(t, StopAtmosphere);
}

}  // namespace nw
