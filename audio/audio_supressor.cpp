/*
 * Turns the supress flag into a gradual filter sweep. Supress and Normal only set the flag; Update
 * moves currentLowpass toward the matching end and sends that one value to the mixers.
 */
#include "audio/audio_supressor.h"

#include "platform/time.h"

namespace nw {

namespace {
constexpr const char* kParameter = "LowpassInterior";
constexpr float kCloseRate = 2;   // per second, muffling
constexpr float kOpenRate = 0.5f; // per second, opening up again
}  // namespace

void AudioSupressor::Update() {
    const float dt = Time::DeltaTime();
    // With a frame of 0.1 s, closing from 22000 toward 1000 covers 0.2 of the gap and gives 17800,
    // while opening from 1000 covers 0.05 and gives 2050.
    currentLowpass = supress ? Lerp(currentLowpass, minLowpass, kCloseRate * dt)
                             : Lerp(currentLowpass, maxLowpass, kOpenRate * dt);
    for (AudioMixer* mixer : audioMixers) {
        if (mixer && !mixer->SetFloat(kParameter, currentLowpass)) {
            ReportAuthoringError("audioMixers", "a mixer in the list does not expose \"LowpassInterior\"");
        }
    }
}

void AudioSupressor::Reflect(TypeBuilder<AudioSupressor>& t) {
    NW_FIELD(t, audioMixers, Required("needs the mixers whose \"LowpassInterior\" it drives"));
    NW_FIELD(t, maxLowpass);
    NW_FIELD(t, minLowpass);
    NW_FIELD(t, currentLowpass, FieldAccess::Runtime);
    NW_FIELD(t, supress, FieldAccess::Runtime);
    NW_METHOD(t, Supress);
    NW_METHOD(t, Normal);
}

}  // namespace nw
