/*
 * Turns a mixer's two exposed parameters into linear gains, leaving each at 1 when its lookup
 * fails.
 */
#include "engine/audio/mixer_levels.h"

#include <cmath>

#include "platform/audio.h"

namespace nw {

float MixerLevels::DecibelsToGain(float decibels) {
    // Negated so that NaN also gives silence; -20 dB gives 0.1.
    if (!(decibels > kSilentDecibels)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

float MixerLevels::LowpassGainHf(float cutoffHz) {
    if (!(cutoffHz > 0)) return 0;
    if (cutoffHz >= kShelfHz) return 1;
    // A 2500 Hz cutoff gives 0.5 squared, 0.25.
    float r = cutoffHz / kShelfHz;
    return r * r;
}

MixerLevels MixerLevels::Of(const AudioMixerGroup* group) {
    MixerLevels levels;
    if (!group || !group->mixer) return levels;
    float value = 0;
    if (group->mixer->GetFloat("Master Volume", value)) levels.gain = DecibelsToGain(value);
    if (group->mixer->GetFloat("LowpassInterior", value)) levels.gainHf = LowpassGainHf(value);
    return levels;
}

}  // namespace nw
