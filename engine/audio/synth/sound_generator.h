// What every sound generator gets, and the registry the game fills with its generators by name at
// start-up. A generator adds its sound into a zeroed buffer; ClipSynth then joins loops, removes
// DC and sets the level. The engine knows none of the names: clips name what the game registered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/named_registry.h"

namespace nw {

struct GeneratorInput {
    uint64_t seed = 0;       // from the generator's name and the take
    int variant = 1;         // the take: footsteps, breaths and stings differ by it
    float sampleRate = 48000;
    size_t clipSamples = 0;  // the clip's length; a looping clip is rendered a little beyond it
    int channels = 1;        // 2: `out` holds the left channel, then the right, of equal length
};

// Channel `c` (0 left, 1 right) of a generator's output.
inline std::span<float> ChannelOf(const GeneratorInput& in, std::span<float> out, int c) {
    const size_t n = out.size() / static_cast<size_t>(in.channels > 0 ? in.channels : 1);
    return out.subspan(static_cast<size_t>(c) * n, n);
}

// Which of `takes` designed takes a variant plays (1..takes); higher variants cycle through them.
inline int TakeOf(int variant, int takes) {
    int v = (variant - 1) % takes;
    return (v < 0 ? v + takes : v) + 1;
}

using GeneratorFn = void (*)(const GeneratorInput& in, std::span<float> out);

struct SoundGenerator {
    GeneratorFn render = nullptr;
    bool loops = false;  // a bed that plays on repeat: its end is crossfaded into its start
    // The level ClipSynth sets: loops by loudness (RMS), one-shots by peak; never above the
    // ceiling that keeps a clip clear of clipping.
    float level = 0.5f;
    // 2: a stereo bed, two decorrelated channels played as they are (never placed in the world);
    // 1: mono, which a source can place.
    int channels = 1;
};

// The generators a clip's `generator` can name.
NamedRegistry<SoundGenerator>& SoundGenerators();

}  // namespace nw
