/*
 * Sorts the chosen lights' indices into runs by kind in two passes, keeping the incoming order
 * within a run. For local, directional, local with a shadowed lamp at 2, the order is 1, 2, 0,
 * with shadowSlot 1 and localFirst 2.
 */
#include "engine/render/light_order.h"

#include <algorithm>

namespace nw {

LightOrder OrderLights(const std::vector<ShadedLight>& lights, int lampIndex, bool lamp, bool shadowReady) {
    LightOrder o;
    // Lights past the fixed array's size are dropped.
    const int all = static_cast<int>(std::min<size_t>(lights.size(), kMaxShadedLights));
    auto directional = [&lights](int i) { return lights[static_cast<size_t>(i)].position.w < 0.5f; };
    // Only a local light has a shadow map's lamp; anything else is shaded by its kind.
    const bool hasLamp = lampIndex >= 0 && lampIndex < all && !directional(lampIndex);
    if (!hasLamp) lampIndex = -1;
    const bool shadowed = lamp && shadowReady && hasLamp;
    for (int i = 0; i < all; ++i) {
        if (directional(i)) o.index[o.count++] = i;
    }
    o.directional = o.count;
    if (shadowed) {
        o.shadowSlot = o.count;
        o.index[o.count++] = lampIndex;
    }
    o.localFirst = o.count;
    for (int i = 0; i < all; ++i) {
        // Skips a lamp already placed above or left out of this draw.
        const bool lampHandled = i == lampIndex && (shadowed || !lamp);
        if (!directional(i) && !lampHandled) o.index[o.count++] = i;
    }
    return o;
}

}  // namespace nw
