// The current selection's and the interface direction's free functions (platform/ui.h).
#include "engine/ui/ui_system.h"

namespace nw {

// Asks the current UiSystem on each call and keeps nothing here; with no system the answer is
// null.
GameObject* EventSystem::CurrentSelectedGameObject() {
    UiSystem* ui = UiSystem::CurrentOrNull();
    return ui ? ui->Selection().Current() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->Selection().Select(obj);
}

// With no current UiSystem the direction is dropped, not kept for later, and GetLayoutDirection
// answers LeftToRight.
void Interface::SetLayoutDirection(LayoutDirection direction) {
    if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->SetDirection(direction);
}

LayoutDirection Interface::GetLayoutDirection() {
    const UiSystem* ui = UiSystem::CurrentOrNull();
    return ui ? ui->Direction() : LayoutDirection::LeftToRight;
}

}  // namespace nw
