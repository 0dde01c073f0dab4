// Fear stings, the stabs that land when the figure is seen. Takes: 1 a hit (a sub boom under a
// dissonant string cluster and a high screech), 2 a swell that climbs to the hit, 3 a screech of
// strings sliding down over a drone. All ring out in a large dark room.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/saw_oscillator.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

// D, D#, G#, A, D# above: minor seconds stacked on a tritone.
constexpr std::array<float, 5> kCluster{146.83f, 155.56f, 207.65f, 220.0f, 311.13f};

class StingKit {
public:
    StingKit(const GeneratorInput& in, std::span<float> out) : rng(in.seed), sr_(in.sampleRate), out_(out) {}

    // A sub drop felt in the chest: a sine falling into the lowest octave with a thud of noise.
    void Boom(float at, float amp) {
        OnePole thud(700.0f, sr_), thud2(900.0f, sr_);
        float phase = 0;
        for (size_t k = 0, i = Index(at); i < out_.size() && k < static_cast<size_t>(2.2f * sr_); ++k, ++i) {
            float t = static_cast<float>(k) / sr_;
            float f = 36.0f + 34.0f * std::exp(-t / 0.08f);
            phase += 2.0f * kPi * f / sr_;
            float body = std::sin(phase) * Envelope::AttackDecay(t, 0.003f, 1.8f);
            float hit = thud2.Lowpass(thud.Lowpass(rng.Bipolar())) * Envelope::AttackDecay(t, 0.001f, 0.3f);
            out_[i] += amp * std::tanh(1.6f * (body + 3.0f * hit));
        }
    }

    // The string cluster: two detuned saws per note through a filter that opens with the level.
    // `shape(t)` gives its level over its own time.
    template <class Shape>
    void Cluster(float at, float length, float amp, Shape shape) {
        std::array<SawOscillator, kCluster.size() * 2> saws;
        std::array<float, kCluster.size() * 2> freqs;
        std::array<float, kCluster.size()> tremolo;
        for (size_t v = 0; v < kCluster.size(); ++v) {
            freqs[2 * v] = kCluster[v] * (1.0f + rng.Range(-0.003f, 0.0f));
            freqs[2 * v + 1] = kCluster[v] * (1.0f + rng.Range(0.0f, 0.003f));
            saws[2 * v].Start(rng.Uniform());
            saws[2 * v + 1].Start(rng.Uniform());
            tremolo[v] = rng.Range(5.5f, 7.5f);
        }
        StateVariableFilter tone;
        for (size_t k = 0, i = Index(at); i < out_.size() && k < static_cast<size_t>(length * sr_); ++k, ++i) {
            float t = static_cast<float>(k) / sr_;
            float level = shape(t);
            if ((k & 15) == 0) tone.Set(700.0f + 2600.0f * level, 0.9f, sr_);
            float s = 0;
            for (size_t v = 0; v < kCluster.size(); ++v) {
                float trem = 1.0f - 0.3f * (0.5f + 0.5f * std::sin(2.0f * kPi * tremolo[v] * t));
                s += trem * (saws[2 * v].Next(freqs[2 * v], sr_) + saws[2 * v + 1].Next(freqs[2 * v + 1], sr_));
            }
            out_[i] += amp * level * tone.Low(s * 0.15f);
        }
    }

    // Bowed high strings scraping a minor second apart, sliding from `fromHz` to `toHz`.
    void Screech(float at, float length, float fromHz, float toHz, float amp) {
        SawOscillator a, b;
        StateVariableFilter body(2500.0f, 1.5f, sr_), bow(5000.0f, 1.0f, sr_);
        for (size_t k = 0, i = Index(at); i < out_.size() && k < static_cast<size_t>(length * sr_); ++k, ++i) {
            float t = static_cast<float>(k) / sr_;
            float x = t / length;
            float f = fromHz * std::pow(toHz / fromHz, x) * (1.0f + 0.015f * std::sin(2.0f * kPi * 7.0f * t));
            float s = a.Next(f, sr_) + b.Next(f * 1.06f, sr_);
            float env = Envelope::Swell(t, length, 0.12f);
            out_[i] += amp * env * (body.Band(s) + 0.3f * bow.Band(rng.Bipolar()));
        }
    }

    // A low held fifth, barely there, under the screech.
    void Drone(float at, float length, float amp) {
        float p1 = 0, p2 = 0;
        for (size_t k = 0, i = Index(at); i < out_.size() && k < static_cast<size_t>(length * sr_); ++k, ++i) {
            float t = static_cast<float>(k) / sr_;
            p1 += 2.0f * kPi * 55.0f / sr_;
            p2 += 2.0f * kPi * 77.78f / sr_;  // a tritone above, not a fifth: it must not settle
            if (p1 > 2.0f * kPi) p1 -= 2.0f * kPi;
            if (p2 > 2.0f * kPi) p2 -= 2.0f * kPi;
            out_[i] += amp * Envelope::Swell(t, length, 0.3f) * (std::sin(p1) + 0.6f * std::sin(p2));
        }
    }

    void Room() {
        Reverb room(sr_, 0.88f, 0.35f);
        for (float& s : out_) s += 0.55f * room.Process(s);
    }

    SplitMixRandom rng;

private:
    size_t Index(float seconds) const {
        auto i = static_cast<size_t>(std::max(0.0f, seconds) * sr_);
        return i < out_.size() ? i : out_.size();
    }
    float sr_;
    std::span<float> out_;
};

}  // namespace

void RenderSting(const GeneratorInput& in, std::span<float> out) {
    StingKit kit(in, out);
    const float length = static_cast<float>(out.size()) / in.sampleRate;
    switch (TakeOf(in.variant, 3)) {
        case 1:
            kit.Boom(0.0f, 0.9f);
            kit.Cluster(0.0f, length, 0.9f, [](float t) { return Envelope::AttackDecay(t, 0.004f, 2.6f); });
            kit.Screech(0.0f, std::min(length, 1.4f), 1250.0f, 1150.0f, 0.3f);
            break;
        case 2: {
            float hit = 0.72f * length;
            kit.Cluster(0.0f, hit + 0.02f, 0.9f, [hit](float t) {
                float x = Clamp01(t / hit);
                return x * x * x * x;
            });
            kit.Screech(hit * 0.4f, hit * 0.6f + 0.05f, 900.0f, 1600.0f, 0.2f);
            kit.Boom(hit, 1.0f);
            kit.Cluster(hit, length - hit, 0.8f, [](float t) { return Envelope::AttackDecay(t, 0.002f, 0.9f); });
            break;
        }
        default:
            kit.Drone(0.0f, length, 0.35f);
            kit.Screech(0.0f, length * 0.85f, 1500.0f, 700.0f, 0.5f);
            kit.Screech(0.05f, length * 0.8f, 1580.0f, 760.0f, 0.35f);
            break;
    }
    kit.Room();
}

}  // namespace nw
