// Everything an OpenAL source is told each frame about the AudioSource it plays for: level after
// the mixer, pitch, where it is (or that it is not placed at all), and the mixer's low-pass.
#pragma once

#include <AL/al.h>

#include <array>

namespace nw {

class AlDevice;

struct VoiceParams {
    float gain = 1;     // volume x mute x the mixer's "Master Volume"
    float gainHf = 1;   // the mixer's "LowpassInterior" as AL_LOWPASS_GAINHF
    float pitch = 1;
    bool spatial = false;  // false: plain stereo, centred on the listener
    std::array<float, 3> position{0, 0, 0};  // OpenAL axes
    std::array<float, 3> velocity{0, 0, 0};  // relative to the listener, x the Doppler level
    float minDistance = 1;
    float maxDistance = 500;
    bool mono = false;  // a stereo clip's two channels both from the middle (AudioListener::SetMono)

    // Applies to `source`; `filter` is the EFX low-pass object to configure and attach (0: none).
    // `gainScale` multiplies the gain (a one-shot's volume scale).
    void ApplyTo(ALuint source, ALuint filter, float gainScale, const AlDevice& device) const;
};

}  // namespace nw
