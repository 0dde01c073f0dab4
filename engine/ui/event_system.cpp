// The current selection's free functions (platform/ui.h).
#include "engine/ui/ui_system.h"

namespace nw {

GameObject* EventSystem::CurrentSelectedGameObject() {
    UiSystem* ui = UiSystem::CurrentOrNull();
    return ui ? ui->Selection().Current() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->Selection().Select(obj);
}

}  // namespace nw
