// Inside the hut, in stereo: old boards creaking under the wind's push, each creak a stick-slip
// run of tiny slips through the wood's ringing, now and then a beam settling with a knock, and
// the wind outside heard only as a dull pressure on the walls and a thin whistle at a gap.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/pink_noise.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/audio/synth/stereo_pan.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

// The boards' modes: a few inharmonic rings of a plank, decaying in tens of milliseconds.
struct Board {
    std::array<Resonator, 4> modes;
    Board(SplitMixRandom& rng, float sr) {
        const float base = rng.Range(260.0f, 420.0f);
        const float ratios[4] = {1.0f, 2.31f, 3.9f, 5.7f};
        for (size_t m = 0; m < modes.size(); ++m) {
            modes[m].Set(base * ratios[m] * rng.Range(0.96f, 1.04f), rng.Range(0.03f, 0.09f), sr);
        }
    }
    float Process(float x) {
        return modes[0].Process(x) + 0.7f * modes[1].Process(x) + 0.45f * modes[2].Process(x) +
               0.25f * modes[3].Process(x);
    }
};

// A creak: slips at a rate that rises and falls over the creak (30 to 200 a second), each slip
// a tiny rough impulse, all of it ringing the board.
void AddCreak(SplitMixRandom& rng, float sr, float at, float amp, std::span<float> out) {
    Board board(rng, sr);
    const float length = rng.Range(0.35f, 1.3f);
    const float low = rng.Range(25.0f, 50.0f), high = rng.Range(90.0f, 210.0f);
    const bool falling = rng.Chance(0.4f);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>((length + 0.15f) * sr);
    float phase = 0;
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / sr;
        float x = Clamp01(t / length);
        float shape = std::sin(kPi * x);
        float rate = falling ? high - (high - low) * x : low + (high - low) * shape;
        phase += rate / sr * (1.0f + 0.25f * rng.Bipolar());
        float slip = 0;
        if (phase >= 1.0f && t < length) {
            phase -= 1.0f;
            slip = (0.6f + 0.4f * rng.Uniform()) * Envelope::Swell(t, length, 0.4f);
        }
        out[first + k] += amp * board.Process(slip + 0.02f * slip * rng.Bipolar());
    }
}

// A beam settling: a dull knock with a short wooden ring.
void AddKnock(SplitMixRandom& rng, float sr, float at, float amp, std::span<float> out) {
    Resonator thump(rng.Range(110.0f, 170.0f), 0.12f, sr);
    Board board(rng, sr);
    auto first = static_cast<size_t>(at * sr);
    auto n = static_cast<size_t>(0.4f * sr);
    auto burst = static_cast<size_t>(0.003f * sr);
    for (size_t k = 0; k < n && first + k < out.size(); ++k) {
        float x = k < burst ? rng.Bipolar() * (1.0f - static_cast<float>(k) / static_cast<float>(burst)) : 0.0f;
        out[first + k] += amp * (2.0f * thump.Process(x) + 0.5f * board.Process(x));
    }
}

// The wind outside: a low pressure on both walls rising and falling in the same gusts, and a thin
// whistle at a gap in the boards on one side that sings only in the stronger gusts.
void AddWindOnWalls(SplitMixRandom& rng, float sr, float whistleSide, std::span<float> left,
                    std::span<float> right) {
    SmoothRandom gust(rng.Next(), 1.5f, 5.0f, 0.1f, 1.0f, sr);
    SmoothRandom pitch(rng.Next(), 0.6f, 2.0f, 0.95f, 1.05f, sr);
    SplitMixRandom leftAir = rng.Fork(), rightAir = rng.Fork();
    PinkNoise leftPink, rightPink;
    OnePole lp[4] = {{180.0f, sr}, {260.0f, sr}, {180.0f, sr}, {260.0f, sr}};
    OnePole hp[2] = {{40.0f, sr}, {40.0f, sr}};
    StateVariableFilter gap;
    const float gapHz = rng.Range(850.0f, 1150.0f);
    const PanGains whistlePan = ConstantPowerPan(whistleSide);
    for (size_t i = 0; i < left.size(); ++i) {
        float g = gust.Next();
        float wl = leftAir.Bipolar(), wr = rightAir.Bipolar();
        if ((i & 31) == 0) gap.Set(gapHz * pitch.Next(), 30.0f, sr);
        float sing = Clamp01((g - 0.55f) * 2.5f);
        float whistle = 0.06f * sing * sing * gap.Band(wl);
        left[i] += 1.6f * g * hp[0].Highpass(lp[1].Lowpass(lp[0].Lowpass(leftPink.Process(wl)))) + whistlePan.left * whistle;
        right[i] += 1.6f * g * hp[1].Highpass(lp[3].Lowpass(lp[2].Lowpass(rightPink.Process(wr)))) +
                    whistlePan.right * whistle;
    }
}

}  // namespace

void RenderCreaks(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    std::span<float> left = ChannelOf(in, out, 0);
    std::span<float> right = ChannelOf(in, out, 1);
    SplitMixRandom rng(in.seed);
    std::vector<float> layer(left.size());
    auto place = [&](float pan, float gain) {
        MixPanned(layer, pan, gain, sr, left, right);
        std::fill(layer.begin(), layer.end(), 0.0f);
    };

    SplitMixRandom outside = rng.Fork();
    AddWindOnWalls(outside, sr, outside.Range(-0.8f, 0.8f), left, right);

    const float total = static_cast<float>(left.size()) / sr;
    SplitMixRandom boards = rng.Fork();
    // The walls take turns: a creak on one side, the next on the other, each somewhere along it.
    float side = boards.Chance(0.5f) ? -1.0f : 1.0f;
    for (float t = boards.Range(0.5f, 2.5f); t < total - 1.5f; t += boards.Range(2.5f, 7.5f)) {
        AddCreak(boards, sr, t, boards.Range(0.5f, 1.0f), layer);
        if (boards.Chance(0.35f)) AddCreak(boards, sr, t + boards.Range(0.3f, 0.9f), boards.Range(0.3f, 0.6f), layer);
        place(side * boards.Range(0.2f, 0.9f), 1.0f);
        side = -side;
    }
    SplitMixRandom beams = rng.Fork();
    for (float t = beams.Range(4.0f, 9.0f); t < total - 0.5f; t += beams.Range(8.0f, 16.0f)) {
        AddKnock(beams, sr, t, beams.Range(0.4f, 0.8f), layer);
        place(side * beams.Range(0.1f, 0.6f), 1.0f);
        side = -side;
    }
}

}  // namespace nw
