// A note picked up: the sheet crinkling as it is lifted off the tree, then again as it is
// unfolded, with the soft swish of paper sliding and the flap of the sheet.
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

// Works in two passes: grains are first scattered into a buffer per band, then filtered and mixed
// with the swish and flap. Both passes draw from one rng, so an extra draw in the first changes
// all the noise after it for the same seed.
void RenderPaper(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const float length = static_cast<float>(out.size()) / sr;
    // Crinkles are tiny grains, each ringing in one of three bands of the sheet.
    std::array<StateVariableFilter, 3> bands{StateVariableFilter(1800.0f, 1.2f, sr), StateVariableFilter(3500.0f, 1.5f, sr),
                                             StateVariableFilter(6500.0f, 1.5f, sr)};
    std::array<float, 3> bandGain{1.0f, 0.8f, 0.6f};
    // Overlapping grains sum here, so three filters serve them all.
    std::vector<std::array<float, 3>> grains(out.size(), std::array<float, 3>{0, 0, 0});

    struct Burst {
        float at, length, amp;
    };
    // Times are laid out for a 0.7 s clip and stretch with its length: at 0.7 s the bursts span
    // 0.02-0.32 and 0.30-0.66 s, overlapping briefly.
    const std::array<Burst, 2> bursts{Burst{0.02f * length / 0.7f, 0.3f * length / 0.7f, 1.0f},
                                      Burst{0.3f * length / 0.7f, 0.36f * length / 0.7f, 0.8f}};
    for (const Burst& b : bursts) {
        int count = 60 + rng.Below(30);
        for (int g = 0; g < count; ++g) {
            // Multiplying two random factors crowds the grains towards the burst's start.
            float start = b.at + b.length * rng.Uniform() * rng.Range(0.3f, 1.0f);
            float grainLength = rng.Range(0.0003f, 0.0025f);
            float a = rng.Uniform();
            // Squaring keeps loud grains rare: a draw of 0.5 gives a quarter of the burst's level.
            a = b.amp * a * a;
            int band = rng.Below(3);
            auto first = static_cast<size_t>(start * sr);
            // The extra sample keeps n above zero, even for a grain shorter than one sample.
            auto n = static_cast<size_t>(grainLength * sr) + 1;
            for (size_t k = 0; k < n && first + k < out.size(); ++k) {
                float w = static_cast<float>(k) / static_cast<float>(n);
                grains[first + k][static_cast<size_t>(band)] += a * rng.Bipolar() * (1.0f - w) * (1.0f - w);
            }
        }
    }

    StateVariableFilter slide(2800.0f, 0.7f, sr);
    // Two low-passes in a row cut the highs more steeply than one.
    OnePole flap1(300.0f, sr), flap2(300.0f, sr), flapHp(100.0f, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sr;
        float crinkle = 0;
        for (size_t b = 0; b < bands.size(); ++b) crinkle += bandGain[b] * bands[b].Band(grains[i][b]);
        float w = rng.Bipolar();
        float swish = 0, flap = 0;
        for (const Burst& b : bursts) {
            swish += b.amp * Envelope::Swell(t - b.at, b.length, 0.4f);
            // The flap starts 5% into its burst and lasts half of it: 0.035 to 0.185 s for the
            // first at 0.7 s.
            flap += b.amp * Envelope::Swell(t - b.at - 0.05f * b.length, 0.5f * b.length, 0.3f);
        }
        out[i] += 1.4f * crinkle + 0.18f * swish * slide.Band(w) + 0.5f * flap * flapHp.Highpass(flap2.Lowpass(flap1.Lowpass(w)));
    }
}

}  // namespace nw
