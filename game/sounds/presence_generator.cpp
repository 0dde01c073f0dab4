// What is heard of the figure when it is near: a low breathing drone, two deep tones beating
// slowly against each other as a chest would never hum, a dry rasp on each long breath, and the
// odd click of a joint. Mono: the figure is a place in the world, and this says where.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {
// tanh's shape within a percent, at a fraction of its cost: the clip is made while a figure
// first appears, so it must be quick.
float SoftClip(float x) {
    x = Clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}
}  // namespace

void RenderPresence(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    SplitMixRandom noise = rng.Fork();
    SplitMixRandom joints = rng.Fork();
    // Stepped once every 32 samples: the pitch wanders far slower than that.
    SmoothRandom drift(rng.Next(), 2.0f, 6.0f, 0.97f, 1.03f, sr / 32.0f);
    const float low = rng.Range(52.0f, 58.0f);
    const float beat = rng.Range(0.35f, 0.6f);  // hertz between the two tones
    // A whole number of breaths in the loop, so the seam falls between two of them.
    const float loop = static_cast<float>(in.clipSamples) / sr;
    const float breath = loop / std::max(1.0f, std::round(loop / 4.2f));
    const float breathStep = 1.0f / (breath * sr);
    StateVariableFilter rasp(620.0f, 2.2f, sr), throat(1350.0f, 4.0f, sr);
    OnePole body(300.0f, sr);
    Resonator click(rng.Range(1800.0f, 2600.0f), 0.012f, sr);
    float nextClick = joints.Range(0.5f, 3.0f);
    float phaseA = 0, phaseB = 0, inBreath = 0, stepA = 0, stepB = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        if ((i & 31) == 0) {
            const float d = drift.Next();
            stepA = 2.0f * kPi * low * d / sr;
            stepB = 2.0f * kPi * (low * 1.5f + beat) * d / sr;
        }
        phaseA += stepA;
        phaseB += stepB;
        if (phaseA > 2.0f * kPi) phaseA -= 2.0f * kPi;
        if (phaseB > 2.0f * kPi) phaseB -= 2.0f * kPi;
        // Breathing in slowly (the first 60 %), out with the rasp.
        inBreath += breathStep;
        if (inBreath >= 1.0f) inBreath -= 1.0f;
        const float swell = inBreath < 0.6f ? inBreath / 0.6f : (1.0f - inBreath) / 0.4f;
        const float drone = (0.6f * std::sin(phaseA) + 0.35f * std::sin(phaseB)) * (0.55f + 0.45f * swell);
        const float exhale = inBreath >= 0.6f ? swell : 0.0f;
        const float w = noise.Bipolar();
        const float air = 9.0f * rasp.Band(w) * exhale * exhale + 2.0f * throat.Band(w) * swell;
        float x = 0;
        if (t >= nextClick) {
            x = joints.Range(0.4f, 1.0f);
            nextClick = t + joints.Range(1.5f, 5.0f);
        }
        // Driven a little, so the drone's overtones reach where small speakers still play.
        out[i] += 0.6f * SoftClip(2.5f * body.Lowpass(drone)) + air + 0.25f * click.Process(x);
    }
}

}  // namespace nw
