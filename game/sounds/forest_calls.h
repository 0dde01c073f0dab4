// The voices of the night forest, each added into a mono buffer at its own time: the night bed
// pans them about the listener, the one-shot calls are placed in the world by their sources.
#pragma once

#include <span>

#include "engine/core/split_mix_random.h"

namespace nw {

// One cricket over the whole buffer: chirps of a few pulses of a pure tone near 4-5 kHz, about
// once a second, while its mood (a slow random value) is above zero.
void AddCricket(SplitMixRandom& rng, float sr, std::span<float> out);
// A far insect trill over the whole buffer: long fast pulse trains with pauses, quiet and high.
void AddTrill(SplitMixRandom& rng, float sr, std::span<float> out);
// An owl from `start`: the deep "hoo, hoo-hoo, hoo, hoo", or the long wavering "hooo ...
// hu-hu-hoooo" a third higher; `f0` the hoot's pitch.
void AddOwlCall(SplitMixRandom& rng, float sr, float start, float f0, float amp, bool deep, std::span<float> out);
// A dry twig breaking at `start`: two or three tiny cracks ringing a little.
void AddTwig(SplitMixRandom& rng, float sr, float start, float amp, std::span<float> out);

}  // namespace nw
