// Tired breathing: a hissing draw in through the mouth, a short catch, a longer falling breath
// out, a rest. Takes: 1 tired, 2 with a voiced groan on the way out, 3 shaking on the way in,
// 4 panting. The loop holds a whole number of breaths so the seam lands between two of them.
// The same breaths one at a time ("breath once"): takes 1-2 a runner's two quick pants, takes
// 3-4 one long breath of someone getting his wind back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/pink_noise.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

struct Breath {
    float inhale, catchGap, exhale, rest;
    float Length() const { return inhale + catchGap + exhale + rest; }
};

Breath NextBreath(SplitMixRandom& rng, float pace) {
    return Breath{rng.Range(0.42f, 0.58f) * pace, rng.Range(0.04f, 0.09f) * pace, rng.Range(0.6f, 0.82f) * pace,
                  rng.Range(0.08f, 0.22f) * pace};
}

void AddInhale(SplitMixRandom& rng, float sr, float at, float length, float amp, bool shaky, std::span<float> out) {
    StateVariableFilter mouth, teeth(rng.Range(3100.0f, 3600.0f), 2.5f, sr);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(length * sr);
    float shakeRate = rng.Range(7.0f, 10.0f);
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        if ((k & 15) == 0) mouth.Set(1700.0f + 600.0f * t / length, 1.4f, sr);
        float w = rng.Bipolar();
        float env = Envelope::Swell(t, length, 0.72f);
        if (shaky) env *= 1.0f - 0.4f * (0.5f + 0.5f * std::sin(2.0f * kPi * shakeRate * t));
        out[first + k] += amp * env * (0.7f * mouth.Band(w) + 0.35f * teeth.Band(w));
    }
}

void AddExhale(SplitMixRandom& rng, float sr, float at, float length, float amp, float voice, std::span<float> out) {
    StateVariableFilter mouth, throat(rng.Range(1550.0f, 1800.0f), 3.0f, sr);
    StateVariableFilter f1(rng.Range(600.0f, 700.0f), 4.0f, sr), f2(rng.Range(1050.0f, 1200.0f), 5.0f, sr);
    OnePole chest(350.0f, sr), chestHp(150.0f, sr);
    PinkNoise pink;
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(length * sr);
    float f0 = rng.Range(105.0f, 125.0f);
    float glottis = 0;
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        if ((k & 15) == 0) mouth.Set(1000.0f - 300.0f * t / length, 1.3f, sr);
        float w = rng.Bipolar();
        float p = pink.Process(w);
        float env = Envelope::Swell(t, length, 0.2f);
        float air = 0.8f * mouth.Band(w) + 0.35f * throat.Band(w) + 0.5f * chestHp.Highpass(chest.Lowpass(p));
        float voiced = 0;
        if (voice > 0) {
            // A weary groan: glottal pulses, slightly irregular, sagging in pitch.
            glottis += f0 * (1.0f - 0.12f * t / length) * (1.0f + 0.03f * rng.Bipolar()) / sr;
            float pulse = 0;
            if (glottis >= 1.0f) {
                glottis -= 1.0f;
                pulse = 1.0f;
            }
            voiced = voice * Envelope::Swell(t, length, 0.35f) * (8.0f * f1.Band(pulse) + 4.0f * f2.Band(pulse));
        }
        out[first + k] += amp * (env * air + voiced);
    }
}

}  // namespace

void RenderBreath(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const int take = TakeOf(in.variant, 4);
    const float pace = take == 4 ? 0.62f : 1.0f;
    const float loop = static_cast<float>(in.clipSamples) / sr;
    const float total = static_cast<float>(out.size()) / sr;

    // Breaths that exactly fill the loop, stretched together; past the loop's end (the part the
    // seam fades from) the breathing simply goes on.
    std::vector<Breath> plan;
    float planned = 0;
    float mean = 1.45f * pace;
    int count = std::max(1, static_cast<int>(std::lround(loop / mean)));
    for (int i = 0; i < count; ++i) {
        plan.push_back(NextBreath(rng, pace));
        planned += plan.back().Length();
    }
    float stretch = loop / planned;
    for (Breath& b : plan) b = Breath{b.inhale * stretch, b.catchGap * stretch, b.exhale * stretch, b.rest * stretch};
    for (float t = loop; t < total;) {
        plan.push_back(NextBreath(rng, pace));
        t += plan.back().Length();
    }

    float t = 0;
    int index = 0;
    for (const Breath& b : plan) {
        bool shaky = take == 3;
        float voice = take == 2 ? 0.3f : (index % 3 == 2 ? 0.08f : 0.0f);
        AddInhale(rng, sr, t, b.inhale, rng.Range(0.45f, 0.55f), shaky, out);
        AddExhale(rng, sr, t + b.inhale + b.catchGap, b.exhale, rng.Range(0.7f, 0.85f), voice, out);
        t += b.Length();
        ++index;
    }
}

void RenderBreathOnce(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const int take = TakeOf(in.variant, 4);
    if (take <= 2) {
        // Pants: short and hard, the second caught on a groan.
        float t = 0.01f;
        for (int pant = 0; pant < 2; ++pant) {
            Breath b = NextBreath(rng, 0.55f);
            AddInhale(rng, sr, t, b.inhale, rng.Range(0.5f, 0.6f), false, out);
            AddExhale(rng, sr, t + b.inhale + b.catchGap, b.exhale, 0.85f, pant == 1 ? 0.25f : 0.1f, out);
            t += b.inhale + b.catchGap + b.exhale + 0.04f;
        }
        return;
    }
    Breath b = NextBreath(rng, 0.72f);
    AddInhale(rng, sr, 0.01f, b.inhale, 0.5f, take == 4, out);
    AddExhale(rng, sr, 0.01f + b.inhale + b.catchGap, b.exhale * 1.2f, 0.8f, take == 3 ? 0.12f : 0.0f, out);
}

}  // namespace nw
