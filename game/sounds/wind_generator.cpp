#include "game/sounds/wind_generator.h"

#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/pink_noise.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"

namespace nw {

namespace {
constexpr float kGustCrossingSeconds = 0.35f;  // how much later the right side hears a gust
}

void AddWind(uint64_t gustSeed, uint64_t noiseSeed, float lagSeconds, float sampleRate, const WindShape& shape,
             std::span<float> out) {
    const float sr = sampleRate;
    SplitMixRandom rng(gustSeed);
    // Gusts every few seconds riding on slower swells; the howl's pitch follows the gust strength
    // the way wind in branches rises as it blows harder.
    SmoothRandom gust(rng.Next(), 1.2f, 4.0f, 0.15f, 1.0f, sr);
    SmoothRandom swell(rng.Next(), 6.0f, 14.0f, 0.35f, 1.0f, sr);
    SmoothRandom wobble(rng.Next(), 0.25f, 0.9f, -1.0f, 1.0f, sr);
    for (auto lag = static_cast<long>(lagSeconds * sr); lag > 0; --lag) {
        gust.Next();
        swell.Next();
        wobble.Next();
    }
    SplitMixRandom noise(noiseSeed);
    SmoothRandom flutter(noise.Next(), 0.03f, 0.11f, 0.15f, 1.0f, sr);
    PinkNoise pink;
    float brown = 0;
    StateVariableFilter howl, whistle;
    OnePole rumble1(140.0f, sr), rumble2(220.0f, sr), rumbleHp(35.0f, sr);
    OnePole leavesHp(2200.0f, sr), leavesLp1(7000.0f, sr), leavesLp2(9000.0f, sr);
    const float gustiness = Clamp01(shape.gustiness);

    for (size_t i = 0; i < out.size(); ++i) {
        float g = gust.Next() * swell.Next();
        g = 0.45f + (g - 0.45f) * gustiness;  // a calm wind keeps near its middle strength
        float w = noise.Bipolar();
        float p = pink.Process(w);
        brown = 0.996f * brown + 0.06f * w;
        float wob = wobble.Next();
        if ((i & 31) == 0) {
            float centre = 230.0f + 650.0f * g + 50.0f * wob;
            howl.Set(centre, 4.0f, sr);
            whistle.Set(centre * 2.1f + 80.0f * wob, 9.0f, sr);
        }
        // Kept low: the ear hears wind as its howl and rustle, the rumble only as weight.
        float rumble = rumbleHp.Highpass(rumble2.Lowpass(rumble1.Lowpass(brown))) * 0.15f * (0.5f + 0.9f * g);
        float body = howl.Band(p) * 4.0f * g * std::sqrt(g);
        float edge = whistle.Band(p) * 1.6f * g * g;
        float leaves = leavesLp2.Lowpass(leavesLp1.Lowpass(leavesHp.Highpass(w))) * 0.6f * shape.brightness *
                       g * g * flutter.Next();
        out[i] += shape.amplitude * (rumble + body + edge + leaves);
    }
}

void AddStereoWind(const GeneratorInput& in, const WindShape& shape, std::span<float> left, std::span<float> right) {
    SplitMixRandom rng(in.seed);
    const uint64_t gusts = rng.Next();
    const uint64_t leftAir = rng.Next();
    const uint64_t rightAir = rng.Next();
    AddWind(gusts, leftAir, 0, in.sampleRate, shape, left);
    AddWind(gusts, rightAir, kGustCrossingSeconds, in.sampleRate, shape, right);
}

void RenderWind(const GeneratorInput& in, std::span<float> out) {
    AddStereoWind(in, WindShape{}, ChannelOf(in, out, 0), ChannelOf(in, out, 1));
}

}  // namespace nw
