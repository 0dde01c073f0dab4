/*
 * Keeps each component's index in the component itself, so adding and removing need no search. A
 * slot of -1 means not listed, which makes repeated Add or Remove calls harmless; Compact rewrites
 * the indices as it closes holes.
 */
#include "engine/core/update_list.h"

namespace nw {

void UpdateList::Add(Component& c) {
    int& slot = slotOf_(c);
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void UpdateList::Remove(Component& c) {
    int& slot = slotOf_(c);
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
}

void UpdateList::Compact() {
    if (walking_ > 0 || holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (Component* c = items_[i]) {
            slotOf_(*c) = static_cast<int>(out);
            items_[out++] = c;
        }
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace nw
