// The game's sound generators, one per family of sounds (game/sounds/*_generator.cpp), built from
// the engine's synthesis blocks; RegisterGameSounds puts them under the names clips use.
#pragma once

#include <span>

#include "engine/audio/synth/sound_generator.h"

namespace nw {

// Stereo beds (two channels, see ChannelOf).
void RenderWind(const GeneratorInput& in, std::span<float> out);
void RenderNight(const GeneratorInput& in, std::span<float> out);
// Adds into `out` rather than overwriting it. Water, bubbles and frogs each draw from their own
// fork of the seed, so an extra draw inside the bubbles leaves the frogs as they were.
void RenderPond(const GeneratorInput& in, std::span<float> out);
void RenderCreaks(const GeneratorInput& in, std::span<float> out);
// Mono.
void RenderDrumWind(const GeneratorInput& in, std::span<float> out);
// Breaths are fitted to `clipSamples`, not to the length of `out`: a 20 s loop rounds 20 / 4.2 to
// 5 breaths of 4 s each.
void RenderPresence(const GeneratorInput& in, std::span<float> out);
void RenderStatic(const GeneratorInput& in, std::span<float> out);
void RenderHum(const GeneratorInput& in, std::span<float> out);
void RenderStepGrass(const GeneratorInput& in, std::span<float> out);
void RenderStepDirt(const GeneratorInput& in, std::span<float> out);
void RenderStepConcrete(const GeneratorInput& in, std::span<float> out);
void RenderStepMetal(const GeneratorInput& in, std::span<float> out);
void RenderStepWater(const GeneratorInput& in, std::span<float> out);
void RenderStepWood(const GeneratorInput& in, std::span<float> out);
void RenderBreath(const GeneratorInput& in, std::span<float> out);
void RenderBreathOnce(const GeneratorInput& in, std::span<float> out);
// The ending scales with `out`: a 1 s clip fades over its last 0.3 s, and from 1.5 s up the fade
// stays at 0.45 s.
void RenderScream(const GeneratorInput& in, std::span<float> out);
// The reverb runs last over the whole of `out`, so sound already in the buffer would ring too.
void RenderSting(const GeneratorInput& in, std::span<float> out);
void RenderPaper(const GeneratorInput& in, std::span<float> out);
void RenderClick(const GeneratorInput& in, std::span<float> out);
void RenderOwl(const GeneratorInput& in, std::span<float> out);
void RenderBranch(const GeneratorInput& in, std::span<float> out);
void RenderCrows(const GeneratorInput& in, std::span<float> out);
void RenderFlashlight(const GeneratorInput& in, std::span<float> out);

}  // namespace nw
