// A resonant two-pole filter (trapezoidal state-variable form): stays stable while its cutoff is
// swept every sample, which gusts of wind and formant glides need.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace nw {

class StateVariableFilter {
public:
    StateVariableFilter() = default;
    StateVariableFilter(float cutoffHz, float q, float sampleRate) { Set(cutoffHz, q, sampleRate); }

    void Set(float cutoffHz, float q, float sampleRate) {
        float fc = Clamp(cutoffHz, 5.0f, sampleRate * 0.49f);
        g_ = std::tan(kPi * fc / sampleRate);
        k_ = 1.0f / (q > 0.05f ? q : 0.05f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    void Process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = x - k_ * v1 - v2;
    }
    float Low(float x) {
        Process(x);
        return low_;
    }
    // Band-pass scaled to unit gain at the centre, whatever the resonance.
    float Band(float x) {
        Process(x);
        return band_ * k_;
    }
    float High(float x) {
        Process(x);
        return high_;
    }

private:
    float g_ = 0, k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace nw
