// Amplitude shapes for synthesised events. Every shape starts and ends at zero (or decays towards
// it) so that no event begins with a step.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace nw::Envelope {

// Rises over `attack` with a smooth S, then falls exponentially by 60 dB over `decay`.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) {
        float x = t / attack;
        return x * x * (3.0f - 2.0f * x);
    }
    return std::exp(-6.9f * (t - attack) / decay);
}

// A raised-cosine bump over 0..length (0 outside).
inline float Hann(float t, float length) {
    if (t <= 0 || t >= length) return 0;
    return 0.5f - 0.5f * std::cos(2.0f * kPi * t / length);
}

// A swell over 0..length that peaks at `peakAt` (0..1 of the length), rounded on both sides.
inline float Swell(float t, float length, float peakAt) {
    if (t <= 0 || t >= length) return 0;
    float x = t / length;
    float s = x < peakAt ? x / peakAt : (1.0f - x) / (1.0f - peakAt);
    return std::sin(0.5f * kPi * s) * std::sin(0.5f * kPi * s);
}

}  // namespace nw::Envelope
