// Electric hum: a transformer or a lamp on a pole singing at twice the mains frequency, its
// harmonics and a faint buzz, wavering slightly. Take 1 hums at 120 Hz, take 2 at 100 Hz.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

void RenderHum(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    SmoothRandom waver(rng.Next(), 0.3f, 1.5f, 0.9f, 1.0f, sr);
    const float mains = TakeOf(in.variant, 2) == 1 ? 120.0f : 100.0f;
    // A whole number of cycles in the loop: the seam's crossfade then blends the tone with itself
    // in phase instead of cancelling it.
    const double loopSeconds = static_cast<double>(in.clipSamples) / sr;
    const double cycles = std::max(1.0, std::round(mains * loopSeconds));
    const auto step = static_cast<float>(2.0 * kPi * cycles / static_cast<double>(in.clipSamples));
    StateVariableFilter buzzBand(2200.0f, 1.5f, sr);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        phase += step;
        if (phase > 2.0f * kPi) phase -= 2.0f * kPi;
        float tone = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase + 0.5f) +
                     0.15f * std::sin(4.0f * phase);
        // The laminations rattling: a clipped copy of the tone, only its upper harmonics kept.
        float buzz = buzzBand.Band(std::tanh(5.0f * std::sin(phase)));
        out[i] += waver.Next() * (tone + 0.25f * buzz);
    }
}

}  // namespace nw
