// The flashlight's switch: a plastic push button, pressed home then caught by its latch a few
// milliseconds later, the torch's hollow body ringing faintly. Take 1 switches on, a shade
// higher and brighter; take 2 switches off.
#include <cmath>

#include "engine/audio/synth/one_pole.h"
#include "engine/audio/synth/resonator.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/sound_renderers.h"

namespace nw {

void RenderFlashlight(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    SplitMixRandom rng(in.seed);
    const bool on = TakeOf(in.variant, 2) == 1;
    const float pitch = on ? 1.08f : 0.94f;
    Resonator snap(3300.0f * pitch, 0.006f, sr), tick(5600.0f * pitch, 0.004f, sr);
    Resonator body(880.0f * pitch, 0.02f, sr), tube(1450.0f * pitch, 0.015f, sr);
    OnePole grit(2500.0f, sr);
    // The press, then the latch a little softer.
    const size_t press = static_cast<size_t>(0.0015f * sr);
    const size_t latch = press + static_cast<size_t>((on ? 0.009f : 0.012f) * sr);
    const size_t burst = static_cast<size_t>(0.0006f * sr);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = 0;
        if (i >= press && i < press + burst) x += rng.Bipolar();
        if (i >= latch && i < latch + burst) x += 0.7f * rng.Bipolar();
        float hiss = grit.Highpass(x);
        out[i] += snap.Process(x) + 0.6f * tick.Process(hiss) + 0.5f * body.Process(x) + 0.3f * tube.Process(x) +
                  0.2f * hiss;
    }
}

}  // namespace nw
