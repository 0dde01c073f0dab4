#include "match/static_camera.h"

#include "platform/time.h"

namespace nw {

void StaticCamera::Update() {
    const float dt = Time::DeltaTime();
    const bool on = isOnInterference;
    if (NoiseAndGrain* noise = tvEffect.Get()) {
        noise->intensityMultiplier = Lerp(noise->intensityMultiplier, on ? maxNoise : minNoise, dt * speed);
    } else {
        ReportAuthoringError("tvEffect", "needs the camera's NoiseAndGrain");
    }
    if (AudioSource* s = soundVidadud.Get()) {
        s->SetVolume(Lerp(s->volume, on ? maxVolume : minVolume, dt * speedVolume));
    } else {
        ReportAuthoringError("soundVidadud", "needs the antagonist's static sound");
    }
    // The glitch switches hard, in the same frame as the state; only noise and sound ease.
    if (Glitch* g = glitchEffect.Get()) {
        g->SetEnabled(on);
    } else {
        ReportAuthoringError("glitchEffect", "needs the camera's Glitch");
    }
}

void StaticCamera::Reflect(TypeBuilder<StaticCamera>& t) {
    NW_FIELD(t, tvEffect);
    NW_FIELD(t, maxNoise);
    NW_FIELD(t, minNoise);
    NW_FIELD(t, speed);
    NW_FIELD(t, glitchEffect);
    NW_FIELD(t, soundVidadud);
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, speedVolume);
    NW_FIELD(t, isOnInterference, FieldAccess::Runtime);
    NW_METHOD(t, Interference);
    NW_METHOD(t, NormalMode);
}

}  // namespace nw
