// The interface click: a small dry tick with a little body, short enough to feel instant.
#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

// Mixes two decaying sines with a burst of high-passed noise, adding the result to what `out`
// already holds.
void RenderClick(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    // Each take is 6% higher than the one before: 1.0, 1.06, 1.12, 1.18.
    const float pitch = 1.0f + 0.06f * static_cast<float>(TakeOf(in.variant, 4) - 1);
    OnePole snapHp(3000.0f, sr);
    float hi = 0, lo = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sr;
        hi += 2.0f * kPi * 2600.0f * pitch / sr;
        lo += 2.0f * kPi * 1250.0f * pitch / sr;
        // A 0.3 ms ramp from zero keeps the noise from starting at full level.
        float attack = Clamp01(t / 0.0003f);
        // The high partial fades in 4 ms and the low one in 9, leaving the low one as the tail.
        float tick = 0.8f * std::sin(hi) * std::exp(-t / 0.004f) + 0.6f * std::sin(lo) * std::exp(-t / 0.009f);
        float snap = 0.3f * snapHp.Highpass(rng.Bipolar()) * std::exp(-t / 0.0008f);
        out[i] += attack * (tick + snap);
    }
}

}  // namespace nw
