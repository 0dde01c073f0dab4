/*
 * Turns one finger's press into a held input button, a tinted picture and two events. The finger
 * that pressed owns the button until its own lift or the component's disabling, and both ends go
 * through Release.
 */
#include "player/touch_button.h"

#include "platform/input.h"

namespace nw {

void TouchButton::OnPointerDown(const PointerEventData& e) {
    // A second finger on a held button changes nothing: the first one's lift lets it go.
    if (held) return;
    held = true;
    pointer_ = e.pointerId;
    if (!buttonName.empty()) Input::SetButtonHeld(buttonName, true);
    if (Image* i = image.Get()) {
        restColor_ = i->color;
        i->color = pressedColor;
    }
    onDown.Invoke();
}

void TouchButton::OnPointerUp(const PointerEventData& e) {
    if (held && e.pointerId == pointer_) Release();
}

void TouchButton::OnDisable() {
    if (held) Release();
}

void TouchButton::Release() {
    // Cleared before onUp runs, so a handler that disables this component does not release a
    // second time through OnDisable.
    held = false;
    if (!buttonName.empty()) Input::SetButtonHeld(buttonName, false);
    if (Image* i = image.Get()) i->color = restColor_;
    onUp.Invoke();
}

void TouchButton::Reflect(TypeBuilder<TouchButton>& t) {
    NW_FIELD(t, buttonName);
    NW_FIELD(t, image);
    NW_FIELD(t, pressedColor);
    NW_FIELD(t, onDown);
    NW_FIELD(t, onUp);
    NW_FIELD(t, held, FieldAccess::Runtime);
}

}  // namespace nw
