/*
 * Swaps the selection and sends both events around the change.
 */
#include "engine/ui/ui_selection.h"

#include "engine/ui/ui_dispatch.h"

namespace nw {

void UiSelection::Select(GameObject* obj) {
    GameObject* old = selected_.Get();
    if (obj == old || selecting_) return;
    selecting_ = true;
    // Set before the events go out, so their handlers already see the new selection.
    selected_ = Ref<GameObject>(obj);
    if (old) Send(*old, UiEvents::Deselect, log_, [](Component& c) { c.OnDeselect(); });
    if (obj) Send(*obj, UiEvents::Select, log_, [](Component& c) { c.OnSelect(); });
    selecting_ = false;
}

}  // namespace nw
