// A one-pole filter: the gentle 6 dB/octave slope for darkening noise and for DC removal.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace nw {

class OnePole {
public:
    OnePole() = default;
    OnePole(float cutoffHz, float sampleRate) { SetCutoff(cutoffHz, sampleRate); }
    void SetCutoff(float cutoffHz, float sampleRate) {
        a_ = 1.0f - std::exp(-2.0f * kPi * cutoffHz / sampleRate);
    }
    float Lowpass(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float a_ = 1;
    float y_ = 0;
};

}  // namespace nw
