// The game's sound generators, one per family of sounds (game/sounds/*_generator.cpp), built from
// the engine's synthesis blocks; RegisterGameSounds puts them under the names clips use.
#pragma once

#include <span>

#include "engine/audio/synth/sound_generator.h"

namespace nw {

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
