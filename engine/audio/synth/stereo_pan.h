// Places a mono layer in a stereo bed: a constant-power pan, and the far ear hearing it a little
// later (up to 0.6 ms, the head's width), which is what makes a side sound come from that side
// rather than merely be louder there.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/math.h"

namespace nw {

struct PanGains {
    float left = 0.7071f;
    float right = 0.7071f;
};

// `pan` -1 hard left .. 0 centre .. 1 hard right.
inline PanGains ConstantPowerPan(float pan) {
    float angle = (Clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    return {std::cos(angle), std::sin(angle)};
}

// Adds `mono` into `left` and `right` (all the same length) from `pan`'s side.
inline void MixPanned(std::span<const float> mono, float pan, float gain, float sampleRate, std::span<float> left,
                      std::span<float> right) {
    PanGains g = ConstantPowerPan(pan);
    const auto delay = static_cast<size_t>(std::fabs(Clamp(pan, -1.0f, 1.0f)) * 0.0006f * sampleRate);
    std::span<float> nearSide = pan < 0 ? left : right;
    std::span<float> farSide = pan < 0 ? right : left;
    const float nearGain = gain * (pan < 0 ? g.left : g.right);
    const float farGain = gain * (pan < 0 ? g.right : g.left);
    const size_t n = std::min({mono.size(), left.size(), right.size()});
    for (size_t i = 0; i < n; ++i) {
        nearSide[i] += nearGain * mono[i];
        if (i + delay < n) farSide[i + delay] += farGain * mono[i];
    }
}

}  // namespace nw
