// What a mixer group does to the sources routed to it: the mixer's "Master Volume" (decibels)
// as a gain, and its "LowpassInterior" cutoff (hertz) as the high-frequency gain of an EFX
// low-pass filter.
#pragma once

namespace nw {

class AudioMixerGroup;

struct MixerLevels {
    static constexpr float kSilentDecibels = -80;  // at or below: nothing at all
    static constexpr float kOpenCutoffHz = 22000;  // at or above: the filter is out of the way

    float gain = 1;
    float gainHf = 1;  // AL_LOWPASS_GAINHF, 1 = unfiltered

    // The levels of `group`'s mixer; a source without a group (or a mixer without the
    // parameters) plays unchanged.
    static MixerLevels Of(const AudioMixerGroup* group);
    static float DecibelsToGain(float decibels);
    // OpenAL Soft's low-pass is a shelf measured at 5 kHz: its GAINHF is set to what a one-pole
    // low-pass at `cutoffHz` passes at 5 kHz, relative to the open filter.
    static float LowpassGainHf(float cutoffHz);
};

}  // namespace nw
