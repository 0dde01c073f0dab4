// Television static: band-limited hiss that flutters at the picture rate, a crackle of sparks
// that comes in bursts, and the faint whine of a tube's line scan.
#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

void RenderStatic(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    SplitMixRandom hiss = rng.Fork();
    SplitMixRandom sparks = rng.Fork();
    SmoothRandom burst(rng.Next(), 0.15f, 1.1f, 0.0f, 1.0f, sr);
    SmoothRandom drift(rng.Next(), 0.5f, 2.0f, 0.8f, 1.0f, sr);
    OnePole hp1(180.0f, sr), hp2(180.0f, sr), lp1(9500.0f, sr), lp2(11000.0f, sr);
    OnePole crackleHp(900.0f, sr);
    constexpr float kFieldRate = 59.94f;  // the picture's field rate
    constexpr float kLineRate = 15734.0f; // the line scan a tube set whines at
    const float fieldStep = 2.0f * kPi * kFieldRate / sr;
    const float lineStep = 2.0f * kPi * kLineRate / sr;
    float crackle = 0;
    float decay = 0.9f;
    float fieldPhase = 0, linePhase = 0;  // kept wrapped: a float phase counting up loses pitch

    for (size_t i = 0; i < out.size(); ++i) {
        float n = lp2.Lowpass(lp1.Lowpass(hp2.Highpass(hp1.Highpass(hiss.Bipolar()))));
        fieldPhase += fieldStep;
        if (fieldPhase > 2.0f * kPi) fieldPhase -= 2.0f * kPi;
        linePhase += lineStep;
        if (linePhase > 2.0f * kPi) linePhase -= 2.0f * kPi;
        float field = 1.0f + 0.14f * std::sin(fieldPhase) + 0.05f * std::sin(2.0f * fieldPhase);
        float b = burst.Next();
        float rate = 20.0f + 140.0f * b * b * b;  // sparks a second
        if (sparks.Uniform() < rate / sr) {
            float u = sparks.Uniform();
            crackle += (sparks.Chance(0.5f) ? 1.0f : -1.0f) * (0.25f + 1.6f * u * u * u);
            decay = std::exp(-1.0f / (sparks.Range(0.00015f, 0.0012f) * sr));
        }
        crackle *= decay;
        float whine = 0.012f * std::sin(linePhase);
        out[i] += 0.9f * n * field * drift.Next() + 0.8f * crackleHp.Highpass(crackle) + whine;
    }
}

}  // namespace nw
