#include "player/fixed_touch_field.h"

#include "platform/input.h"

namespace nw {

void FixedTouchField::OnPointerDown(const PointerEventData& e) {
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

// Any pointer's release ends the press, even while another finger still holds the field.
void FixedTouchField::OnPointerUp(const PointerEventData&) { Pressed = false; }

void FixedTouchField::OnDisable() {
    Pressed = false;
    TouchDist = {};
}

void FixedTouchField::Update() {
    if (!Pressed) {
        TouchDist = {};
        return;
    }
    Vec2 p = Input::MousePosition();
    if (PointerId >= 0) {
        // The touch list keeps landing order, so a finger's place in it changes as others lift:
        // the finger is found by its id. A finger missing from the list measures no movement
        // (rather than a jump to wherever the mouse is).
        p = PointerOld;
        for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.fingerId == PointerId) {
                p = t.position;
                break;
            }
        }
    }
    TouchDist = p - PointerOld;
    PointerOld = p;
}

void FixedTouchField::Reflect(TypeBuilder<FixedTouchField>& t) {
    NW_FIELD(t, TouchDist, FieldAccess::Runtime);
    NW_FIELD(t, PointerOld, FieldAccess::Runtime);
    NW_FIELD(t, PointerId, FieldAccess::Runtime);
    NW_FIELD(t, Pressed, FieldAccess::Runtime);
}

}  // namespace nw
