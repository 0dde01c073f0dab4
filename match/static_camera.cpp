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
    t.Field<&StaticCamera::tvEffect>("tvEffect");
    t.Field<&StaticCamera::maxNoise>("maxNoise");
    t.Field<&StaticCamera::minNoise>("minNoise");
    t.Field<&StaticCamera::speed>("speed");
    t.Field<&StaticCamera::glitchEffect>("glitchEffect");
    t.Field<&StaticCamera::soundVidadud>("soundVidadud");
    t.Field<&StaticCamera::maxVolume>("maxVolume");
    t.Field<&StaticCamera::minVolume>("minVolume");
    t.Field<&StaticCamera::speedVolume>("speedVolume");
    t.Field<&StaticCamera::isOnInterference>("isOnInterference", FieldAccess::Runtime);
    t.Method<&StaticCamera::Interference>("Interference");
    t.Method<&StaticCamera::NormalMode>("NormalMode");
}

}  // namespace nw
