// Switches a scene-authored list of components on or off together, in list order; entries whose
// component is gone are skipped. Shared by the effects and post-processing appliers.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace nw {

inline void SetAllEnabled(const std::vector<Ref<Component>>& components, bool enabled) {
    for (const Ref<Component>& r : components) {
        if (Component* c = r.Get()) c->SetEnabled(enabled);
    }
}

}  // namespace nw
