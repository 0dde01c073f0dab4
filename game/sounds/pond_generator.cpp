// The pond, in stereo: water lapping at the pier and the shore in slow waves, now and then a
// bubble, and frogs around the water: deep croakers calling in bouts and small frogs' rattling
// creaks, each frog in its own place.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/pink_noise.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/audio/synth/stereo_pan.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

// Small waves: a dark wash that swells every few seconds, with a wet slap at each crest.
void AddLapping(SplitMixRandom& rng, float sr, std::span<float> out) {
    SmoothRandom wave(rng.Next(), 1.4f, 3.2f, 0.0f, 1.0f, sr);
    PinkNoise pink;
    OnePole dark1(700.0f, sr), dark2(900.0f, sr), hp(60.0f, sr);
    StateVariableFilter slapBand(rng.Range(380.0f, 520.0f), 1.6f, sr);
    float slap = 0;
    float last = 0;
    bool rising = false;
    for (size_t i = 0; i < out.size(); ++i) {
        float w = wave.Next();
        // A crest: the swell turns from rising to falling.
        bool up = w > last;
        if (rising && !up && w > 0.45f) slap = std::max(slap, 0.6f + 0.4f * w);
        rising = up;
        last = w;
        slap *= 0.99965f;
        float noise = rng.Bipolar();
        float wash = hp.Highpass(dark2.Lowpass(dark1.Lowpass(pink.Process(noise)))) * (0.25f + 0.75f * w * w);
        out[i] += 1.4f * wash + 0.5f * slap * slap * slapBand.Band(noise);
    }
}

// A bubble rising to the surface: a pure tone gliding up as it shrinks, gone in a few hundredths.
void AddBubble(SplitMixRandom& rng, float sr, float at, std::span<float> out) {
    const float f0 = rng.Range(450.0f, 900.0f);
    const float length = rng.Range(0.02f, 0.05f);
    const float amp = rng.Range(0.08f, 0.2f);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(length * sr);
    float phase = 0;
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        phase += 2.0f * kPi * f0 * (1.0f + 1.5f * t / length) / sr;
        out[first + k] += amp * Envelope::AttackDecay(t, 0.002f, length) * std::sin(phase);
    }
}

// A deep croak: a buzz of glottal pulses around `f0`, rattled at the pulse rate and voiced
// through the throat's two resonances.
void AddCroak(SplitMixRandom& rng, float sr, float at, float length, float f0, float amp, std::span<float> out) {
    StateVariableFilter low(f0 * 3.2f, 5.0f, sr), high(f0 * 7.5f, 6.0f, sr);
    const float rattle = rng.Range(24.0f, 38.0f);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(length * sr);
    float glottis = 0;
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        glottis += f0 * (1.0f - 0.08f * t / length) / sr;
        float pulse = 0;
        if (glottis >= 1.0f) {
            glottis -= 1.0f;
            pulse = 1.0f;
        }
        float am = 0.5f + 0.5f * std::sin(2.0f * kPi * rattle * t);
        float voiced = 6.0f * low.Band(pulse) + 3.0f * high.Band(pulse);
        out[first + k] += amp * Envelope::Swell(t, length, 0.3f) * am * am * voiced;
    }
}

// A small frog's creak: a run of clicks that speeds up, ringing high.
void AddCreak(SplitMixRandom& rng, float sr, float at, float amp, std::span<float> out) {
    const int clicks = 8 + rng.Below(7);
    StateVariableFilter ring(rng.Range(2200.0f, 3000.0f), 8.0f, sr);
    float t = at;
    float gap = rng.Range(0.045f, 0.06f);
    const float end = at + 0.7f;
    auto first = static_cast<size_t>(at * sr);
    std::vector<size_t> marks;
    for (int c = 0; c < clicks; ++c) {
        marks.push_back(static_cast<size_t>(t * sr));
        t += gap;
        gap *= 0.9f;
    }
    size_t mark = 0;
    for (size_t i = first; i < out.size() && static_cast<float>(i) / sr < end; ++i) {
        float x = 0;
        if (mark < marks.size() && i >= marks[mark]) {
            x = 1.0f;
            ++mark;
        }
        out[i] += amp * ring.Band(x);
    }
}

void AddCroaker(SplitMixRandom& rng, float sr, std::span<float> out) {
    const float total = static_cast<float>(out.size()) / sr;
    const float f0 = rng.Range(95.0f, 150.0f);
    for (float t = rng.Range(0.5f, 4.0f); t < total - 1.0f; t += rng.Range(4.0f, 11.0f)) {
        int calls = 2 + rng.Below(4);
        float at = t;
        for (int c = 0; c < calls && at < total - 0.7f; ++c) {
            float length = rng.Range(0.28f, 0.55f);
            AddCroak(rng, sr, at, length, f0 * rng.Range(0.97f, 1.03f), rng.Range(0.5f, 0.8f), out);
            at += length + rng.Range(0.35f, 0.9f);
        }
        t = at;
    }
}

void AddCreaker(SplitMixRandom& rng, float sr, std::span<float> out) {
    const float total = static_cast<float>(out.size()) / sr;
    for (float t = rng.Range(0.2f, 3.0f); t < total - 0.8f; t += rng.Range(0.9f, 2.2f)) {
        if (rng.Chance(0.3f)) t += rng.Range(2.0f, 6.0f);  // a pause in the chorus
        if (t < total - 0.8f) AddCreak(rng, sr, t, rng.Range(0.25f, 0.45f), out);
    }
}

}  // namespace

void RenderPond(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    std::span<float> left = ChannelOf(in, out, 0);
    std::span<float> right = ChannelOf(in, out, 1);
    SplitMixRandom rng(in.seed);
    std::vector<float> layer(left.size());
    auto place = [&](float pan, float gain) {
        MixPanned(layer, pan, gain, sr, left, right);
        std::fill(layer.begin(), layer.end(), 0.0f);
    };

    // The water is wide: one wash on each side, never the same wave.
    SplitMixRandom water = rng.Fork();
    for (float pan : {-0.8f, 0.8f}) {
        SplitMixRandom side = water.Fork();
        AddLapping(side, sr, layer);
        place(pan, 1.0f);
    }
    SplitMixRandom bubbles = rng.Fork();
    const float total = static_cast<float>(left.size()) / sr;
    for (float t = bubbles.Range(0.3f, 2.0f); t < total - 0.1f; t += bubbles.Range(0.8f, 4.5f)) {
        AddBubble(bubbles, sr, t, layer);
        place(bubbles.Range(-0.9f, 0.9f), 1.0f);
    }
    SplitMixRandom frogs = rng.Fork();
    for (float pan : {-0.55f, 0.55f}) {
        SplitMixRandom one = frogs.Fork();
        AddCroaker(one, sr, layer);
        place(pan + one.Range(-0.2f, 0.2f), 1.0f);
    }
    for (float pan : {-0.9f, -0.2f, 0.7f}) {
        SplitMixRandom one = frogs.Fork();
        AddCreaker(one, sr, layer);
        place(pan, 0.6f);
    }
}

}  // namespace nw
