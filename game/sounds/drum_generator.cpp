// Wind in the rusted drum by the tank: the gusts blowing across its opening make it moan at its
// hollow's low note, the pitch sagging and rising with the gust; its walls answer with a faint
// metallic hum, and now and then the thin sheet flexes with a tick or a dull boom. Mono: the
// drum is one place in the world.
#include <array>
#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/pink_noise.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/smooth_random.h"
#include "engine/audio/synth/state_variable_filter.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

namespace {

// The drum's shell: inharmonic modes of a thin steel cylinder, long and quiet.
struct Shell {
    std::array<Resonator, 5> modes;
    std::array<float, 5> gains{1.0f, 0.8f, 0.6f, 0.45f, 0.3f};
    Shell(float base, float sr) {
        const float ratios[5] = {1.0f, 1.63f, 2.28f, 3.37f, 4.92f};
        const float decays[5] = {1.6f, 1.2f, 0.9f, 0.6f, 0.4f};
        for (size_t m = 0; m < modes.size(); ++m) modes[m].Set(base * ratios[m], decays[m], sr);
    }
    float Process(float x) {
        float y = 0;
        for (size_t m = 0; m < modes.size(); ++m) y += gains[m] * modes[m].Process(x);
        return y;
    }
};

}  // namespace

void RenderDrumWind(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    SmoothRandom gust(rng.Next(), 1.5f, 4.5f, 0.1f, 1.0f, sr);
    SmoothRandom swell(rng.Next(), 7.0f, 15.0f, 0.4f, 1.0f, sr);
    SplitMixRandom noise = rng.Fork();
    SplitMixRandom events = rng.Fork();
    PinkNoise pink;
    const float moanHz = rng.Range(68.0f, 84.0f);
    StateVariableFilter mouth, overtone;
    Shell shell(rng.Range(170.0f, 210.0f), sr);
    OnePole airLp(1800.0f, sr), airHp(300.0f, sr);
    float nextFlex = events.Range(3.0f, 8.0f);
    size_t flexAt = 0;
    float flexAmp = 0;
    bool boom = false;
    Resonator boomBody(rng.Range(48.0f, 60.0f), 0.9f, sr);

    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        float g = gust.Next() * swell.Next();
        float w = noise.Bipolar();
        float p = pink.Process(w);
        if ((i & 31) == 0) {
            // The edge tone's pull: a harder gust drives the moan a little sharp.
            mouth.Set(moanHz * (0.94f + 0.16f * g), 28.0f, sr);
            overtone.Set(moanHz * 2.02f * (0.95f + 0.12f * g), 22.0f, sr);
        }
        // Blown only past a threshold, as an edge tone starts: still air leaves the drum mute.
        float drive = Clamp01((g - 0.1f) * 1.3f);
        float moan = (2.4f * mouth.Band(p) + 0.8f * overtone.Band(p)) * drive * drive;
        float air = airHp.Highpass(airLp.Lowpass(w)) * 0.05f * g;

        // The sheet flexing under the load: a tick, or sometimes a deep boom of the whole drum.
        float strike = 0;
        if (t >= nextFlex) {
            flexAt = i;
            flexAmp = events.Range(0.3f, 1.0f);
            boom = events.Chance(0.3f);
            nextFlex = t + events.Range(5.0f, 14.0f);
        }
        size_t since = i - flexAt;
        if (flexAmp > 0 && since < static_cast<size_t>(0.004f * sr)) {
            strike = flexAmp * events.Bipolar() * (1.0f - static_cast<float>(since) / (0.004f * sr));
        }
        float hum = shell.Process(0.004f * w * drive + 0.12f * strike);
        float thud = 0.8f * boomBody.Process(boom ? strike : 0.0f);
        out[i] += moan + air + hum + thud;
    }
}

}  // namespace nw
