// One ringing mode of a struck body (a board, a grate, a stone): a two-pole resonance that an
// impulse or a short noise burst sets ringing, decaying by 60 dB in `decaySeconds`.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace nw {

class Resonator {
public:
    Resonator() = default;
    Resonator(float frequencyHz, float decaySeconds, float sampleRate) {
        Set(frequencyHz, decaySeconds, sampleRate);
    }
    void Set(float frequencyHz, float decaySeconds, float sampleRate) {
        float f = Clamp(frequencyHz, 10.0f, sampleRate * 0.45f);
        float r = std::pow(0.001f, 1.0f / (decaySeconds * sampleRate));
        float w = 2.0f * kPi * f / sampleRate;
        b1_ = 2.0f * r * std::cos(w);
        b2_ = -r * r;
        // An impulse response is r^n sin((n+1)w) / sin(w) times the gain: sin(w) makes a unit
        // impulse ring with a peak near 1 whatever the frequency.
        gain_ = std::sin(w);
    }
    float Process(float x) {
        float y = gain_ * x + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b1_ = 0, b2_ = 0, gain_ = 1;
    float y1_ = 0, y2_ = 0;
};

}  // namespace nw
