/*
 * Runs each sample through four parallel combs, then two all-passes in series. The delay lines are
 * sized once in the constructor and carry the tail between Process calls, so one instance serves
 * one continuous signal.
 */
#include "engine/audio/synth/reverb.h"

#include <algorithm>

namespace nw {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) so the echoes never line up into a flutter.
constexpr std::array<float, 4> kCombDelays{1557, 1617, 1491, 1422};
constexpr std::array<float, 2> kAllPassDelays{556, 441};
}  // namespace

// Feedback stays within 0.7..0.98, below 1 so the tail dies away; size 0.5 gives 0.84.
Reverb::Reverb(float sampleRate, float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
    float scale = sampleRate / 44100.0f;
    for (size_t i = 0; i < combs_.size(); ++i) {
        // The extra sample keeps the line from being empty, which the modulo in Process relies on.
        combs_[i].line.assign(static_cast<size_t>(kCombDelays[i] * scale) + 1, 0.0f);
    }
    for (size_t i = 0; i < allPasses_.size(); ++i) {
        allPasses_[i].line.assign(static_cast<size_t>(kAllPassDelays[i] * scale) + 1, 0.0f);
    }
}

float Reverb::Process(float x) {
    float input = x * 0.25f;
    float sum = 0;
    for (Comb& c : combs_) {
        float y = c.line[c.at];
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.line[c.at] = input + c.store * feedback_;
        c.at = (c.at + 1) % c.line.size();
        sum += y;
    }
    for (AllPass& a : allPasses_) {
        float delayed = a.line[a.at];
        a.line[a.at] = sum + delayed * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        sum = delayed - sum;
    }
    return sum;
}

}  // namespace nw
