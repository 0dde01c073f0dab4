// A per-frame list of components that the frame loop walks. Removal during a walk leaves a hole
// that is closed after the walk, so nothing is skipped or visited twice; components added during
// a walk wait for the next one.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace nw {

class UpdateList {
public:
    using SlotOf = int& (*)(Component&);
    explicit UpdateList(SlotOf slotOf) : slotOf_(slotOf) {}

    void Add(Component& c);
    void Remove(Component& c);
    size_t Size() const { return items_.size() - static_cast<size_t>(holes_); }

    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = items_[i]) f(*c);
        }
        --walking_;
        Compact();
    }

    // Closes the holes left by removals; the engine calls it at the end of each frame.
    void Compact();

private:
    SlotOf slotOf_;
    std::vector<Component*> items_;
    int holes_ = 0;
    int walking_ = 0;
};

}  // namespace nw
