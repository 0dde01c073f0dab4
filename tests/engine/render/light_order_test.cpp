// The lighting shader takes the lights by kind: every directional light once, the shadowed lamp
// once with its shadow, and the other local lights after it. A light dropped, shaded twice or
// given the wrong shadow would show in the picture only as a slightly wrong brightness.
#include "engine/render/light_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nw::test {
namespace {

// One light per letter: D directional, P point, S spot.
std::vector<ShadedLight> Lights(const std::string& kinds) {
    std::vector<ShadedLight> lights;
    for (char k : kinds) {
        ShadedLight l;
        l.position.w = k == 'D' ? 0.0f : (k == 'P' ? 1.0f : 2.0f);
        lights.push_back(l);
    }
    return lights;
}

TEST(LightOrder, DirectionalFirstThenTheShadowedLampThenTheRest) {
    struct Case {
        const char* what;
        std::string kinds;
        int lampIndex;
        bool lamp, shadowReady;
        std::vector<int> order;
        int directional, shadowSlot, localFirst;
    };
    const Case cases[] = {
        {"the forest: moon and flashlight", "SD", 0, true, true, {1, 0}, 1, 1, 2},
        {"the copies the lamp cannot reach leave it out", "SD", 0, false, true, {1}, 1, -1, 1},
        {"no shadow map this frame: the lamp is a plain local light", "SD", 0, true, false, {1, 0}, 1, -1, 1},
        {"no shadowed lamp: nothing is left out", "SDP", -1, false, true, {1, 0, 2}, 1, -1, 1},
        {"lamps and moons mixed", "PDSDP", 2, true, true, {1, 3, 2, 0, 4}, 2, 2, 3},
        {"mixed, without the lamp", "PDSDP", 2, false, true, {1, 3, 0, 4}, 2, -1, 2},
        {"a lamp index past the lights is ignored", "DP", 5, false, true, {0, 1}, 1, -1, 1},
        {"no lights", "", -1, true, true, {}, 0, -1, 0},
        {"more lights than the shader takes", "DPPPPPPPPP", -1, true, true, {0, 1, 2, 3, 4, 5, 6, 7}, 1, -1, 1},
        {"a directional light named as the lamp is shaded once, as a moon", "DS", 0, false, true, {0, 1}, 1, -1, 1},
    };
    for (const Case& c : cases) {
        const LightOrder o = OrderLights(Lights(c.kinds), c.lampIndex, c.lamp, c.shadowReady);
        EXPECT_EQ(std::vector<int>(o.index, o.index + o.count), c.order) << c.what;
        EXPECT_EQ(o.directional, c.directional) << c.what;
        EXPECT_EQ(o.shadowSlot, c.shadowSlot) << c.what;
        EXPECT_EQ(o.localFirst, c.localFirst) << c.what;
    }
}

}  // namespace
}  // namespace nw::test
