// The calls the forest's emitters place in the dark, one per clip, each with a little of the
// trees' room on it: an owl (odd takes the deep call, even takes the wavering one), a breaking
// branch (takes 1-2 a snapping twig or two, 3-4 a bigger branch cracking and falling), crows
// (two to four caws by take).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/saw_oscillator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/forest_calls.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

// The trees around a far call: a little of the sound comes back from the trunks.
void AddTrees(std::span<float> out, float sr, float wet) {
    Reverb trees(sr, 0.7f, 0.55f);
    for (float& s : out) s += wet * trees.Process(s);
}

// A big branch giving way: a sharp first crack, a splintering run of smaller ones, then the
// thud of it landing and its leaves.
void AddBranch(SplitMixRandom& rng, float sr, std::span<float> out) {
    Resonator wood1(rng.Range(700.0f, 1100.0f), 0.05f, sr), wood2(rng.Range(1600.0f, 2400.0f), 0.03f, sr);
    OnePole hp(400.0f, sr);
    std::vector<float> cracks(out.size(), 0.0f);
    auto crackAt = [&](float at, float amp) {
        auto first = static_cast<size_t>(at * sr);
        for (size_t k = 0; k < 30 && first + k < cracks.size(); ++k) cracks[first + k] += amp * rng.Bipolar();
    };
    crackAt(0.01f, 1.0f);
    float t = 0.03f;
    const float splinter = rng.Range(0.15f, 0.35f);
    while (t < splinter) {
        crackAt(t, rng.Range(0.15f, 0.6f) * (1.0f - t / splinter));
        t += rng.Range(0.004f, 0.025f);
    }
    Resonator ground(rng.Range(90.0f, 140.0f), 0.15f, sr);
    OnePole leavesHp(2500.0f, sr);
    const float landing = splinter + rng.Range(0.35f, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        float time = static_cast<float>(i) / sr;
        float x = cracks[i];
        float land = 0;
        if (time >= landing && time < landing + 0.006f) land = rng.Bipolar();
        float leaves = time >= landing ? leavesHp.Highpass(rng.Bipolar()) * Envelope::AttackDecay(time - landing, 0.02f, 0.5f)
                                      : 0.0f;
        out[i] += 2.0f * hp.Highpass(wood1.Process(x) + 0.7f * wood2.Process(x) + 0.3f * x) + 0.3f * ground.Process(land) +
                  0.08f * leaves;
    }
}

// One caw: a harsh nasal voice, rough at its pulse rate, rising a little then falling off.
void AddCaw(SplitMixRandom& rng, float sr, float at, float length, float f0, float amp, std::span<float> out) {
    SawOscillator voice;
    StateVariableFilter f1(rng.Range(1050.0f, 1250.0f), 4.0f, sr), f2(rng.Range(1700.0f, 1950.0f), 5.0f, sr);
    StateVariableFilter f3(rng.Range(2600.0f, 3000.0f), 6.0f, sr);
    SmoothRandom jitter(rng.Next(), 0.005f, 0.02f, -1.0f, 1.0f, sr);
    const float rough = rng.Range(60.0f, 90.0f);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(length * sr);
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        float x = t / length;
        float f = f0 * (1.0f + 0.12f * std::sin(kPi * std::min(1.0f, x * 1.6f)) - 0.25f * x * x) *
                  (1.0f + 0.03f * jitter.Next());
        float src = voice.Next(f, sr) + 0.4f * rng.Bipolar();
        float am = 0.65f + 0.35f * std::sin(2.0f * kPi * rough * t);
        float shaped = f1.Band(src) + 0.8f * f2.Band(src) + 0.5f * f3.Band(src);
        out[first + k] += amp * Envelope::Swell(t, length, 0.15f) * am * std::tanh(1.5f * shaped);
    }
}

}  // namespace

void RenderOwl(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const bool deep = TakeOf(in.variant, 2) == 1;
    AddOwlCall(rng, sr, 0.05f, rng.Range(300.0f, 380.0f), 0.5f, deep, out);
    AddTrees(out, sr, 0.6f);
}

void RenderBranch(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    if (TakeOf(in.variant, 4) <= 2) {
        AddTwig(rng, sr, 0.01f, 0.5f, out);
        if (rng.Chance(0.7f)) AddTwig(rng, sr, rng.Range(0.12f, 0.4f), 0.3f, out);
    } else {
        AddBranch(rng, sr, out);
    }
    AddTrees(out, sr, 0.8f);
}

void RenderCrows(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const int caws = 1 + TakeOf(in.variant, 3);
    const float f0 = rng.Range(420.0f, 560.0f);
    float t = 0.02f;
    for (int c = 0; c < caws; ++c) {
        float length = rng.Range(0.24f, 0.38f);
        AddCaw(rng, sr, t, length, f0 * rng.Range(0.95f, 1.05f), c == 0 ? 1.0f : rng.Range(0.7f, 0.95f), out);
        t += length + rng.Range(0.22f, 0.42f);
    }
    AddTrees(out, sr, 0.7f);
}

}  // namespace nw
