// A slowly wandering value (gusts, swells, a cricket's moods): moves from one random target to
// the next over a random period with a cosine ease, so it never steps.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/split_mix_random.h"
#include "platform/math.h"

namespace nw {

class SmoothRandom {
public:
    SmoothRandom(uint64_t seed, float minPeriod, float maxPeriod, float lo, float hi, float sampleRate)
        : rng_(seed), minPeriod_(minPeriod), maxPeriod_(maxPeriod), lo_(lo), hi_(hi), sampleRate_(sampleRate) {
        from_ = rng_.Range(lo_, hi_);
        to_ = rng_.Range(lo_, hi_);
        NextStep();
    }
    float Next() {
        phase_ += step_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
            from_ = to_;
            to_ = rng_.Range(lo_, hi_);
            NextStep();
        }
        float ease = 0.5f - 0.5f * std::cos(kPi * phase_);
        return from_ + (to_ - from_) * ease;
    }

private:
    void NextStep() { step_ = 1.0f / (rng_.Range(minPeriod_, maxPeriod_) * sampleRate_); }

    SplitMixRandom rng_;
    float minPeriod_, maxPeriod_, lo_, hi_, sampleRate_;
    float from_ = 0, to_ = 0, phase_ = 0, step_ = 0;
};

}  // namespace nw
