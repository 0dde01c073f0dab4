#include "engine/audio/mixer_levels.h"

#include <cmath>

#include "platform/audio.h"

namespace nw {

namespace {
constexpr float kShelfReferenceHz = 5000;  // where OpenAL Soft's low-pass shelf is measured
}

float MixerLevels::DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

float MixerLevels::LowpassGainHf(float cutoffHz) {
    if (!(cutoffHz > 0)) return 0;
    if (cutoffHz >= kOpenCutoffHz) return 1;
    auto pass = [](float fc) {
        float r = kShelfReferenceHz / fc;
        return 1.0f / std::sqrt(1.0f + r * r);
    };
    float g = pass(cutoffHz) / pass(kOpenCutoffHz);
    return g < 0 ? 0 : (g > 1 ? 1 : g);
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
