// What a mixer group does to the sources routed to it: the mixer's "Master Volume" (decibels)
// as a gain, and its "LowpassInterior" cutoff (hertz) as the high-frequency gain of an EFX
// low-pass filter.
#pragma once

namespace nw {

class AudioMixerGroup;

struct MixerLevels {
    static constexpr float kSilentDecibels = -80;  // at or below: nothing at all
    static constexpr float kShelfHz = 5000;        // at or above: the filter is out of the way

    float gain = 1;
    float gainHf = 1;  // AL_LOWPASS_GAINHF, 1 = unfiltered

    // The levels of `group`'s mixer; a source without a group (or a mixer without the
    // parameters) plays unchanged.
    static MixerLevels Of(const AudioMixerGroup* group);
    static float DecibelsToGain(float decibels);
    // OpenAL Soft's low-pass is a shelf whose GAINHF moves its bend: measured on its loopback
    // device (1.19), white noise comes out 3 dB down near 5 kHz x sqrt(GAINHF) and falls about
    // 10 dB an octave above. So GAINHF = (cutoff / 5 kHz)^2, and 1 from 5 kHz up, where the
    // shelf has nothing left to cut. (Taking what a one-pole at the cutoff passes at 5 kHz, as
    // before, bent a "1 kHz" interior at 2.2 kHz: a muffled room still bright.)
    static float LowpassGainHf(float cutoffHz);
};

}  // namespace nw
