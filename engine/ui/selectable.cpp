// Selectables and buttons (platform/ui.h).
#include "engine/ui/selectable_reflect.h"
#include "engine/ui/ui_system.h"

namespace nw {

namespace {
// Clicks are the left mouse button's and every finger's.
bool PrimaryPointer(const PointerEventData& e) { return e.pointerId >= 0 || e.pointerId == -1; }
}  // namespace

void Selectable::Select() {
    if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->Selection().Select(&GetGameObject());
}

// Without a current UiSystem nothing counts as selected.
bool Selectable::IsSelected() const {
    const UiSystem* ui = UiSystem::CurrentOrNull();
    return ui && ui->Selection().Current() == &GetGameObject();
}

uint32_t Selectable::InterfaceEvents() const { return UiEvents::PointerDown | UiEvents::Select | UiEvents::Deselect; }

// Selection happens on the press, before any click. The interactable and navigation checks live
// here only: calling Select() directly skips them.
void Selectable::OnPointerDown(const PointerEventData& e) {
    if (interactable && navigation != NavigationMode::None && PrimaryPointer(e)) Select();
}

void Selectable::OnSelect() { onSelect.Invoke(); }
void Selectable::OnDeselect() { onDeselect.Invoke(); }

uint32_t Button::InterfaceEvents() const {
    return Selectable::InterfaceEvents() | UiEvents::PointerClick | UiEvents::Submit;
}

// Navigation plays no part here, so a button with NavigationMode::None still clicks although a
// press does not select it.
void Button::OnPointerClick(const PointerEventData& e) {
    if (interactable && PrimaryPointer(e)) onClick.Invoke();
}

// A submit carries no pointer, so interactable is the only condition.
void Button::OnSubmit() {
    if (interactable) onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    NW_FIELD(t, onClick);
}

}  // namespace nw
