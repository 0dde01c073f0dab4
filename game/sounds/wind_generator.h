// Wind through trees, shaped so the beds can reuse it more calmly than the open wind. Two sides of
// one wind share its gusts (a little apart in time, as a gust crosses the listener) but blow
// through different branches, so the sides sound alike without being copies.
#pragma once

#include <cstdint>
#include <span>

#include "game/sounds/sound_renderers.h"

namespace nw {

struct WindShape {
    float gustiness = 1;   // 0 a steady breeze .. 1 strong gusts
    float brightness = 1;  // how much leaf rustle rides on the gusts
    float amplitude = 1;
};

// One side: `gustSeed` draws the gusts, `noiseSeed` the air and the leaves; `lagSeconds` delays
// the gusts.
void AddWind(uint64_t gustSeed, uint64_t noiseSeed, float lagSeconds, float sampleRate, const WindShape& shape,
             std::span<float> out);
// Both sides of a stereo bed from the clip's seed.
void AddStereoWind(const GeneratorInput& in, const WindShape& shape, std::span<float> left, std::span<float> right);

}  // namespace nw
