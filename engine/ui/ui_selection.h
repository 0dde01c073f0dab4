// The current selection and its select and deselect events.
#pragma once

#include "engine/core/log.h"
#include "platform/ui.h"

namespace nw {

class UiSelection {
public:
    explicit UiSelection(Log& log) : log_(log) {}
    GameObject* Current() const { return selected_.Get(); }
    // The old selection hears its deselect, then `obj` its select. A selection asked for from
    // inside those events is refused, so each fires once.
    void Select(GameObject* obj);

private:
    Log& log_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace nw
