// Shows exactly one of a list of interface variants, by control-scheme index (0 none or touch,
// 1 "XBX", 2 "PS"). An index beyond the list shows variant 0, so a store written by other means
// never leaves the prompts blank; nothing outside the list is touched.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace nw {

inline void ShowSchemeVariant(const std::vector<Ref<GameObject>>& variants, int scheme) {
    if (variants.empty()) return;
    if (scheme < 0 || static_cast<size_t>(scheme) >= variants.size()) scheme = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (GameObject* v = variants[i].Get()) v->SetActive(static_cast<int>(i) == scheme);
    }
}

}  // namespace nw
