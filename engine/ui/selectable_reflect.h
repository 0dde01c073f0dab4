// The fields every selectable registers, first in its list.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

template <class T>
void Selectable::ReflectSelectable(TypeBuilder<T>& t) {
    NW_FIELD(t, interactable);
    NW_FIELD(t, navigation);
    NW_FIELD(t, selectOnUp);
    NW_FIELD(t, selectOnDown);
    NW_FIELD(t, selectOnLeft);
    NW_FIELD(t, selectOnRight);
    NW_FIELD(t, onSelect);
    NW_FIELD(t, onDeselect);
    NW_METHOD(t, Select);
}

}  // namespace nw
