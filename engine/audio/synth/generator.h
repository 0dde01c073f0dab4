// What every sound generator gets and how the clip list names it. A generator adds its sound
// into a zeroed buffer; ClipSynth then joins loops, removes DC and sets the level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nw {

struct GeneratorInput {
    uint64_t seed = 0;       // from the generator's name and the take
    int variant = 1;         // the take: footsteps, breaths and stings differ by it
    float sampleRate = 48000;
    size_t clipSamples = 0;  // the clip's length; a looping clip is rendered a little beyond it
};

// Which of `takes` designed takes a variant plays (1..takes); higher variants cycle through them.
inline int TakeOf(int variant, int takes) {
    int v = (variant - 1) % takes;
    return (v < 0 ? v + takes : v) + 1;
}

using GeneratorFn = void (*)(const GeneratorInput& in, std::span<float> out);

struct GeneratorInfo {
    std::string_view name;
    GeneratorFn render = nullptr;
    bool loops = false;  // a bed that plays on repeat: its end is crossfaded into its start
    // The level ClipSynth sets: loops by loudness (RMS), one-shots by peak; never above the
    // ceiling that keeps a clip clear of clipping.
    float level = 0.5f;
};

// The generators, one per family of sounds (engine/audio/synth/*_generator.cpp).
void RenderWind(const GeneratorInput& in, std::span<float> out);
void RenderForest(const GeneratorInput& in, std::span<float> out);
void RenderStatic(const GeneratorInput& in, std::span<float> out);
void RenderHum(const GeneratorInput& in, std::span<float> out);
void RenderStepGrass(const GeneratorInput& in, std::span<float> out);
void RenderStepDirt(const GeneratorInput& in, std::span<float> out);
void RenderStepConcrete(const GeneratorInput& in, std::span<float> out);
void RenderStepMetal(const GeneratorInput& in, std::span<float> out);
void RenderStepWater(const GeneratorInput& in, std::span<float> out);
void RenderStepWood(const GeneratorInput& in, std::span<float> out);
void RenderBreath(const GeneratorInput& in, std::span<float> out);
void RenderScream(const GeneratorInput& in, std::span<float> out);
void RenderSting(const GeneratorInput& in, std::span<float> out);
void RenderPaper(const GeneratorInput& in, std::span<float> out);
void RenderClick(const GeneratorInput& in, std::span<float> out);

}  // namespace nw
