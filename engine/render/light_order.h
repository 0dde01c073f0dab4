// The order the lighting shader takes one draw's lights in (see kSceneLighting): the directional
// ones first, then the shadowed lamp, then the other local lights, so that each kind runs in a
// loop of its own and no pixel pays for another kind's work.
#pragma once

#include <vector>

#include "engine/render/scene_collector.h"
#include "engine/render/shader_sources.h"

namespace nw {

struct LightOrder {
    int index[kMaxShadedLights] = {};  // into the chosen lights, in the shader's order
    int count = 0;
    int directional = 0;  // how many of the first are directional
    int shadowSlot = -1;  // where the shadowed lamp stands in the order, -1 when it has no shadow
    int localFirst = 0;   // the first local light drawn without a shadow
};

// `lampIndex` is the chosen light with the shadow map (-1 none). `lamp` false: the draw leaves
// the lamp out (the copies it cannot reach). `shadowReady`: the map was drawn this frame; without
// it the lamp is shaded as an unshadowed local light.
LightOrder OrderLights(const std::vector<ShadedLight>& lights, int lampIndex, bool lamp, bool shadowReady);

}  // namespace nw
