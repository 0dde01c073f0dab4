/*
 * Eases the camera's noise and a sound towards the levels of the current state and switches the
 * glitch along with it. Interference and NormalMode only set isOnInterference; Update reads it
 * once per frame, so the last call before Update decides.
 */
#include "match/static_camera.h"

#include "platform/time.h"

namespace nw {

void StaticCamera::Update() {
    const float dt = Time::DeltaTime();
    const bool on = isOnInterference;
    if (NoiseAndGrain* noise = Require<&StaticCamera::tvEffect>()) {
        // Lerp starts from the present value, so a frame closes a share of the remaining gap: at
        // speed 1 and 0.02 s, 0 heading for 10 becomes 0.2, then 0.396.
        noise->intensityMultiplier = Lerp(noise->intensityMultiplier, on ? maxNoise : minNoise, dt * speed);
    }
    if (AudioSource* s = Require<&StaticCamera::soundVidadud>()) {
        s->SetVolume(Lerp(s->volume, on ? maxVolume : minVolume, dt * speedVolume));
    }
    // The glitch switches hard, in the same frame as the state; only noise and sound ease.
    if (Glitch* g = Require<&StaticCamera::glitchEffect>()) g->SetEnabled(on);
}

void StaticCamera::Reflect(TypeBuilder<StaticCamera>& t) {
    NW_FIELD(t, tvEffect, Required("needs the camera's NoiseAndGrain"));
    NW_FIELD(t, maxNoise);
    NW_FIELD(t, minNoise);
    NW_FIELD(t, speed);
    NW_FIELD(t, glitchEffect, Required("needs the camera's Glitch"));
    NW_FIELD(t, soundVidadud, Required("needs the antagonist's static sound"));
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, speedVolume);
    NW_FIELD(t, isOnInterference, FieldAccess::Runtime);
    NW_METHOD(t, Interference);
    NW_METHOD(t, NormalMode);
}

}  // namespace nw
