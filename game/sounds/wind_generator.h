// Wind through trees, shaped so the forest bed can reuse it more calmly than the open wind.
#pragma once

#include <span>

#include "game/sounds/sound_renderers.h"

namespace nw {

struct WindShape {
    float gustiness = 1;   // 0 a steady breeze .. 1 strong gusts
    float brightness = 1;  // how much leaf rustle rides on the gusts
    float amplitude = 1;
};

void AddWind(const GeneratorInput& in, const WindShape& shape, std::span<float> out);

}  // namespace nw
