// A scream: a strained voice forced up into a shriek, wavering, raw, with an inhuman undertone
// an octave and a tritone below and a slow flutter, in a room.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/saw_oscillator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

void RenderScream(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    SplitMixRandom breath = rng.Fork();
    SmoothRandom jitter(rng.Next(), 0.01f, 0.04f, -1.0f, 1.0f, sr);
    const float length = static_cast<float>(out.size()) / sr;
    const float start = rng.Range(400.0f, 460.0f);
    const float peak = rng.Range(800.0f, 880.0f);
    const float vibrato = rng.Range(5.8f, 6.8f);
    SawOscillator voice, under, edge;
    StateVariableFilter f1, f2, f3(2900.0f, 9.0f, sr), f4(3800.0f, 10.0f, sr);
    OnePole aspirationHp(1500.0f, sr);
    Reverb room(sr, 0.7f, 0.45f);
    const float release = std::min(0.45f, 0.3f * length);

    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sr;
        float x = t / length;
        // Forced up fast, strains higher, then breaks and falls as the breath runs out.
        float rise = Clamp01(t / 0.2f);
        rise = rise * rise * (3.0f - 2.0f * rise);
        float f0 = start + (peak - start) * rise + 80.0f * Clamp01((x - 0.1f) / 0.6f);
        if (x > 0.75f) f0 *= 1.0f - 0.4f * (x - 0.75f) / 0.25f;
        f0 *= 1.0f + 0.025f * std::sin(2.0f * kPi * vibrato * t) + 0.02f * jitter.Next();
        if ((i & 15) == 0) {
            // The open "aah" closing towards "eeh" as it goes on.
            f1.Set(900.0f - 150.0f * x, 5.0f, sr);
            f2.Set(1350.0f + 500.0f * x, 6.0f, sr);
        }
        float src = voice.Next(f0, sr) + 0.45f * under.Next(f0 * 0.53f, sr) + 0.18f * edge.Next(f0 * 1.5f + 7.0f, sr);
        src += 0.35f * aspirationHp.Highpass(breath.Bipolar());
        float shaped = f1.Band(src) + 1.0f * f2.Band(src) + 0.9f * f3.Band(src) + 0.6f * f4.Band(src);
        float raw = std::tanh(3.5f * shaped);
        raw *= 0.78f + 0.22f * std::sin(2.0f * kPi * 31.0f * t);
        // Held near full for its first second: the capture's fade comes a second after it.
        float env = Envelope::AttackDecay(t, 0.06f, 25.0f);
        if (t > length - release) env *= Clamp01((length - t) / release);
        float dry = raw * env;
        // Pressed flat at the top, as a throat at its limit is: louder for the same peak.
        out[i] += std::tanh(0.9f * (dry + 0.35f * room.Process(dry)));
    }
}

}  // namespace nw
