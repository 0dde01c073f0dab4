// The voices of the night forest, shared by its bed and its one-shot calls.
#include "game/sounds/forest_calls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"

namespace nw {

// One cricket: chirps of a few pulses of a pure tone near 4-5 kHz, repeating about once a
// second, while its mood (a slow random value) is above zero.
void AddCricket(SplitMixRandom& rng, float sr, std::span<float> out) {
    const float freq = rng.Range(3900.0f, 5300.0f);
    const float pulseRate = rng.Range(26.0f, 44.0f);
    const int pulses = 2 + rng.Below(4);
    const float period = rng.Range(0.38f, 1.1f);
    const float amp = rng.Range(0.035f, 0.09f);
    const float total = static_cast<float>(out.size()) / sr;
    // Stepped once per chirp, so its "sample rate" is the chirp rate; moods last 3-9 seconds.
    SmoothRandom mood(rng.Next(), 3.0f, 9.0f, -0.7f, 1.0f, 1.0f / period);
    const float pulseLength = 0.6f / pulseRate;
    const float w = 2.0f * kPi * freq / sr;
    for (float t = rng.Range(0.0f, period); t < total; t += period * rng.Range(0.93f, 1.07f)) {
        float gate = Clamp01(mood.Next() * 2.5f);
        if (gate <= 0.01f) continue;
        float chirpAmp = amp * gate * rng.Range(0.75f, 1.0f);
        for (int p = 0; p < pulses; ++p) {
            float start = t + static_cast<float>(p) / pulseRate;
            auto first = static_cast<size_t>(start * sr);
            auto count = static_cast<size_t>(pulseLength * sr);
            float pulseAmp = chirpAmp * (p == pulses - 1 ? 0.7f : 1.0f);
            for (size_t k = 0; k < count && first + k < out.size(); ++k) {
                float tk = static_cast<float>(k) / sr;
                float env = Envelope::Hann(tk, pulseLength);
                float ph = w * static_cast<float>(k);  // each pulse starts its tone afresh
                out[first + k] += pulseAmp * env * (std::sin(ph) + 0.12f * std::sin(2.0f * ph));
            }
        }
    }
}

// A far insect trill: long fast pulse trains with pauses, very quiet and high.
void AddTrill(SplitMixRandom& rng, float sr, std::span<float> out) {
    const float freq = rng.Range(6200.0f, 7400.0f);
    const float rate = rng.Range(50.0f, 70.0f);
    const float amp = 0.014f;
    const float total = static_cast<float>(out.size()) / sr;
    const float w = 2.0f * kPi * freq / sr;
    for (float t = rng.Range(0.5f, 3.0f); t < total;) {
        float length = rng.Range(1.2f, 3.2f);
        auto first = static_cast<size_t>(t * sr);
        auto count = static_cast<size_t>(length * sr);
        float phase = 0;
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            float tk = static_cast<float>(k) / sr;
            phase += w;
            if (phase > 2.0f * kPi) phase -= 2.0f * kPi;
            float pulse = 0.5f - 0.5f * std::cos(2.0f * kPi * rate * tk);
            float env = Envelope::Swell(tk, length, 0.3f);
            out[first + k] += amp * env * pulse * pulse * std::sin(phase);
        }
        t += length + rng.Range(2.0f, 6.0f);
    }
}

namespace {

struct Note {
    float length;
    float gapAfter;
};

// One hoot: a soft-attacked low tone that bends up a little and sags at its end, with breath.
void AddHoot(SplitMixRandom& rng, float sr, float start, float length, float f0, float amp, bool tremble,
             std::span<float> out) {
    auto first = static_cast<size_t>(start * sr);
    auto count = static_cast<size_t>(length * sr);
    StateVariableFilter breath(f0 * 2.0f, 3.0f, sr);
    float phase = 0;
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        float x = t / length;
        float env = Envelope::Swell(t, length, 0.25f);
        if (tremble) env *= 0.75f + 0.25f * std::sin(2.0f * kPi * 17.0f * t);
        float f = f0 * (1.0f + 0.05f * std::sin(kPi * x) - 0.06f * x * x);
        phase += 2.0f * kPi * f / sr;
        float tone = std::sin(phase) + 0.12f * std::sin(2.0f * phase) + 0.04f * std::sin(3.0f * phase);
        out[first + k] += amp * env * (tone + 0.5f * breath.Band(rng.Bipolar()));
    }
}

}  // namespace

void AddOwlCall(SplitMixRandom& rng, float sr, float start, float f0, float amp, bool deep, std::span<float> out) {
    static constexpr Note kDeep[] = {{0.42f, 0.32f}, {0.16f, 0.05f}, {0.2f, 0.34f}, {0.45f, 0.28f}, {0.4f, 0}};
    static constexpr Note kWavering[] = {{0.75f, 1.4f}, {0.11f, 0.12f}, {0.11f, 0.1f}, {0.95f, 0}};
    std::span<const Note> notes = deep ? std::span<const Note>(kDeep) : std::span<const Note>(kWavering);
    float t = start;
    for (size_t i = 0; i < notes.size(); ++i) {
        float length = notes[i].length * rng.Range(0.92f, 1.08f);
        bool tremble = !deep && i + 1 == notes.size();
        float pitch = deep ? f0 : f0 * 1.3f;
        AddHoot(rng, sr, t, length, pitch, amp, tremble, out);
        t += length + notes[i].gapAfter * rng.Range(0.9f, 1.1f);
    }
}

// A dry twig breaking somewhere off the path: two or three tiny cracks ringing a little.
void AddTwig(SplitMixRandom& rng, float sr, float start, float amp, std::span<float> out) {
    Resonator a(rng.Range(1500.0f, 2300.0f), 0.035f, sr);
    Resonator b(rng.Range(2800.0f, 3800.0f), 0.02f, sr);
    OnePole hp(800.0f, sr);
    int cracks = 2 + rng.Below(2);
    auto first = static_cast<size_t>(start * sr);
    std::vector<size_t> at;
    size_t offset = 0;
    for (int c = 0; c < cracks; ++c) {
        at.push_back(offset);
        offset += static_cast<size_t>(rng.Range(0.006f, 0.03f) * sr);
    }
    auto count = static_cast<size_t>(0.2f * sr) + offset;
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        float x = 0;
        for (size_t c = 0; c < at.size(); ++c) {
            if (k >= at[c] && k < at[c] + 24) x += rng.Bipolar() * (c == 0 ? 1.0f : 0.6f);
        }
        out[first + k] += amp * hp.Highpass(a.Process(x) + 0.7f * b.Process(x) + 0.3f * x);
    }
}

}  // namespace nw
