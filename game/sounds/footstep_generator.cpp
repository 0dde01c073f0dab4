// Footsteps on six surfaces. A step is a heel strike and, a tenth of a second later, a softer
// roll onto the toe; each surface answers the two strikes in its own way. The take (variant)
// seeds the timing, weight and pitch so that four takes of one surface never repeat exactly.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

struct Strike {
    float at;      // seconds
    float weight;  // 0..1
};

// The layers the surfaces are built from, each added at a time into the clip.
class StepKit {
public:
    StepKit(const GeneratorInput& in, std::span<float> out)
        : rng(in.seed), sr(in.sampleRate), out_(out), scratch_(out.size(), 0.0f) {}

    // Heel, then toe.
    std::array<Strike, 2> Strikes() {
        float heel = rng.Range(0.003f, 0.008f);
        float toe = heel + rng.Range(0.075f, 0.12f);
        return {Strike{heel, rng.Range(0.85f, 1.0f)}, Strike{toe, rng.Range(0.5f, 0.72f)}};
    }

    // The foot's weight arriving: a short low knock, more felt than heard.
    void Thump(float at, float freq, float decay, float amp) {
        Resonator body(freq * rng.Range(0.9f, 1.1f), decay, sr);
        OnePole soft(400.0f, sr);
        size_t first = Index(at);
        // A soft push of unit area (so `amp` is about the knock's peak), a little rough.
        auto burst = static_cast<size_t>(0.004f * sr);
        float area = 0.5f * static_cast<float>(burst);
        for (size_t k = 0; first + k < out_.size() && k < static_cast<size_t>((decay + 0.01f) * sr); ++k) {
            float push = k < burst ? Envelope::Hann(static_cast<float>(k), static_cast<float>(burst)) / area : 0;
            float x = push * (1.0f + 0.3f * rng.Bipolar());
            out_[first + k] += amp * soft.Lowpass(body.Process(x));
        }
    }

    // Crackle: many tiny noise grains scattered over `spread` seconds, thinning out, then coloured
    // by a band around `centre` (blades of grass, grit, gravel).
    void Grains(float at, float spread, int count, float minLength, float maxLength, float centre, float q,
                float amp) {
        std::fill(scratch_.begin(), scratch_.end(), 0.0f);
        for (int g = 0; g < count; ++g) {
            float u = rng.Uniform();
            float start = at + spread * u * u;  // denser at the strike
            float length = rng.Range(minLength, maxLength);
            float a = rng.Range(0.2f, 1.0f);
            a *= a * (1.0f - 0.6f * u);
            size_t first = Index(start);
            auto n = static_cast<size_t>(length * sr);
            for (size_t k = 0; k < n && first + k < scratch_.size(); ++k) {
                scratch_[first + k] += a * rng.Bipolar() * Envelope::Hann(static_cast<float>(k), static_cast<float>(n));
            }
        }
        StateVariableFilter band(centre * rng.Range(0.85f, 1.15f), q, sr);
        for (size_t i = Index(at); i < out_.size(); ++i) out_[i] += amp * band.Band(scratch_[i]);
    }

    // A brushing swish whose colour slides from `fromHz` to `toHz`.
    void Swish(float at, float length, float fromHz, float toHz, float q, float amp) {
        StateVariableFilter band;
        size_t first = Index(at);
        auto n = static_cast<size_t>(length * sr);
        for (size_t k = 0; k < n && first + k < out_.size(); ++k) {
            float t = static_cast<float>(k) / sr;
            if ((k & 15) == 0) band.Set(fromHz + (toHz - fromHz) * (t / length), q, sr);
            out_[first + k] += amp * Envelope::Swell(t, length, 0.3f) * band.Band(rng.Bipolar());
        }
    }

    // A struck body: resonant modes set ringing by a short noise burst.
    template <size_t N>
    void Modes(float at, const std::array<float, N>& freqs, const std::array<float, N>& decays,
               const std::array<float, N>& amps, float excitation, float amp) {
        std::array<Resonator, N> modes;
        float longest = 0;
        for (size_t m = 0; m < N; ++m) {
            modes[m].Set(freqs[m] * rng.Range(0.98f, 1.02f), decays[m], sr);
            longest = std::max(longest, decays[m]);
        }
        size_t first = Index(at);
        auto burst = static_cast<size_t>(excitation * sr) + 1;
        auto n = static_cast<size_t>((longest + excitation) * sr);
        for (size_t k = 0; k < n && first + k < out_.size(); ++k) {
            float x = k < burst ? rng.Bipolar() * (1.0f - static_cast<float>(k) / static_cast<float>(burst)) : 0;
            float y = 0;
            for (size_t m = 0; m < N; ++m) y += amps[m] * modes[m].Process(x);
            out_[first + k] += amp * y;
        }
    }

    // A dull splash of noise whose brightness falls as the water closes.
    void Splash(float at, float length, float amp) {
        StateVariableFilter low;
        size_t first = Index(at);
        auto n = static_cast<size_t>(length * sr);
        for (size_t k = 0; k < n && first + k < out_.size(); ++k) {
            float t = static_cast<float>(k) / sr;
            if ((k & 15) == 0) low.Set(7000.0f * std::exp(-3.0f * t / length) + 600.0f, 0.8f, sr);
            out_[first + k] += amp * Envelope::AttackDecay(t, 0.004f, length) * low.Low(rng.Bipolar());
        }
    }

    // A bubble: a tone that rises as it shrinks and dies within a few tens of milliseconds.
    void Bubble(float at, float freq, float decay, float amp) {
        size_t first = Index(at);
        auto n = static_cast<size_t>(decay * 4.0f * sr);
        float phase = 0;
        for (size_t k = 0; k < n && first + k < out_.size(); ++k) {
            float t = static_cast<float>(k) / sr;
            float f = freq * (1.0f + 0.9f * t / decay);
            phase += 2.0f * kPi * f / sr;
            float env = std::exp(-t / decay) * Clamp01(t / 0.0015f);
            out_[first + k] += amp * env * std::sin(phase);
        }
    }

    // Wood rubbing on wood: a jittery pulse train through a narrow body resonance.
    void Creak(float at, float length, float amp) {
        StateVariableFilter b1(rng.Range(900.0f, 1300.0f), 5.0f, sr), b2(rng.Range(2100.0f, 2600.0f), 6.0f, sr);
        size_t first = Index(at);
        auto n = static_cast<size_t>(length * sr);
        float f0 = rng.Range(85.0f, 120.0f);
        float phase = 0;
        for (size_t k = 0; k < n && first + k < out_.size(); ++k) {
            float t = static_cast<float>(k) / sr;
            float f = f0 * (1.0f + 0.5f * t / length) * (1.0f + 0.15f * rng.Bipolar());
            phase += f / sr;
            float pulse = 0;
            if (phase >= 1.0f) {
                phase -= 1.0f;
                pulse = 1.0f;
            }
            float env = Envelope::Swell(t, length, 0.4f);
            out_[first + k] += amp * env * (b1.Band(pulse) * 6.0f + b2.Band(pulse) * 3.0f);
        }
    }

    SplitMixRandom rng;
    float sr;

private:
    size_t Index(float seconds) const {
        auto i = static_cast<size_t>(std::max(0.0f, seconds) * sr);
        return i < out_.size() ? i : out_.size();
    }
    std::span<float> out_;
    std::vector<float> scratch_;
};

}  // namespace

void RenderStepGrass(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    for (const Strike& s : kit.Strikes()) {
        kit.Thump(s.at, 75.0f, 0.05f, 0.3f * s.weight);
        kit.Grains(s.at, 0.16f, 55, 0.0004f, 0.0025f, 3800.0f, 0.8f, 1.2f * s.weight);
        kit.Swish(s.at + 0.01f, 0.15f, 4800.0f, 2400.0f, 1.2f, 0.22f * s.weight);
    }
}

void RenderStepDirt(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    for (const Strike& s : kit.Strikes()) {
        kit.Thump(s.at, 95.0f, 0.06f, 0.6f * s.weight);
        kit.Grains(s.at, 0.09f, 26, 0.001f, 0.004f, 1400.0f, 0.9f, 1.1f * s.weight);
        kit.Grains(s.at, 0.06f, 14, 0.0002f, 0.0006f, 4200.0f, 1.0f, 0.7f * s.weight);
        kit.Swish(s.at + 0.005f, 0.1f, 1900.0f, 900.0f, 1.0f, 0.12f * s.weight);
    }
}

void RenderStepConcrete(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    float k = kit.rng.Range(0.9f, 1.1f);
    std::array<float, 4> freqs{1150.0f * k, 2280.0f * k, 3650.0f * k, 5200.0f * k};
    std::array<float, 4> decays{0.03f, 0.022f, 0.016f, 0.012f};
    std::array<float, 4> amps{1.0f, 0.6f, 0.4f, 0.25f};
    auto strikes = kit.Strikes();
    for (const Strike& s : strikes) {
        kit.Thump(s.at, 110.0f, 0.03f, 0.3f * s.weight);
        kit.Modes(s.at, freqs, decays, amps, 0.0006f, 0.5f * s.weight);
        kit.Grains(s.at, 0.02f, 10, 0.0003f, 0.001f, 2600.0f, 1.2f, 0.8f * s.weight);
    }
    // The sole scuffing grit as it lifts.
    kit.Swish(strikes[1].at + 0.02f, 0.09f, 6500.0f, 4200.0f, 0.8f, 0.1f);
}

void RenderStepMetal(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    float f = kit.rng.Range(290.0f, 420.0f);
    // Modes of a clamped plate: inharmonic, so it clanks rather than rings like a bell.
    std::array<float, 10> freqs{f,         f * 1.59f, f * 2.14f, f * 2.30f, f * 2.65f,
                                f * 2.92f, f * 3.5f,  f * 5.2f,  f * 7.8f,  f * 11.3f};
    std::array<float, 10> decays{0.45f, 0.35f, 0.3f, 0.26f, 0.2f, 0.17f, 0.12f, 0.09f, 0.06f, 0.04f};
    std::array<float, 10> amps{0.7f, 1.0f, 0.6f, 0.55f, 0.45f, 0.35f, 0.3f, 0.35f, 0.3f, 0.25f};
    for (const Strike& s : kit.Strikes()) {
        kit.Thump(s.at, 90.0f, 0.04f, 0.3f * s.weight);
        kit.Modes(s.at, freqs, decays, amps, 0.0015f, 0.35f * s.weight);
        // The loose grate rattling back against its frame.
        float rattle = s.at + kit.rng.Range(0.015f, 0.03f);
        kit.Modes(rattle, freqs, decays, amps, 0.0008f, 0.12f * s.weight);
        kit.Grains(s.at, 0.01f, 6, 0.0002f, 0.0008f, 3500.0f, 1.0f, 1.2f * s.weight);
    }
}

void RenderStepWater(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    for (const Strike& s : kit.Strikes()) {
        kit.Splash(s.at, 0.16f, 0.9f * s.weight);
        int bubbles = 4 + kit.rng.Below(6);
        for (int b = 0; b < bubbles; ++b) {
            kit.Bubble(s.at + kit.rng.Range(0.01f, 0.22f), kit.rng.Range(450.0f, 1600.0f),
                       kit.rng.Range(0.01f, 0.03f), kit.rng.Range(0.12f, 0.4f) * s.weight);
        }
    }
    // Water sloshing back round the ankle.
    kit.Swish(0.12f, 0.28f, 900.0f, 400.0f, 0.8f, 0.35f);
}

void RenderStepWood(const GeneratorInput& in, std::span<float> out) {
    StepKit kit(in, out);
    float f = kit.rng.Range(115.0f, 170.0f);
    // A hollow board: low modes that die quickly.
    std::array<float, 5> freqs{f, f * 2.32f, f * 4.25f, f * 6.63f, f * 9.38f};
    std::array<float, 5> decays{0.1f, 0.08f, 0.055f, 0.035f, 0.02f};
    std::array<float, 5> amps{1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
    auto strikes = kit.Strikes();
    for (const Strike& s : strikes) {
        kit.Modes(s.at, freqs, decays, amps, 0.001f, 0.8f * s.weight);
        kit.Grains(s.at, 0.008f, 5, 0.0002f, 0.0008f, 3000.0f, 0.8f, 1.1f * s.weight);
    }
    // Every other take the board creaks under the weight.
    if (in.variant % 2 == 0) kit.Creak(strikes[1].at + 0.02f, 0.2f, 0.3f);
}

}  // namespace nw
