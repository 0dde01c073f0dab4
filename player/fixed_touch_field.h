// The touch screen's look area: while a finger (or the mouse) presses it, TouchDist is how far
// that pointer moved since the previous frame, in screen pixels; (0, 0) when it is not pressed.
// The touch router copies it into MouseLook.AimDir.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class FixedTouchField : public Component {
public:
    Vec2 TouchDist;   // screen pixels since the previous frame
    Vec2 PointerOld;  // screen pixels, the previous sample
protected:
    int PointerId = 0;  // the pressing pointer: touches 0 and up (the finger id), the mouse below 0
public:
    bool Pressed = false;

    uint32_t InterfaceEvents() const override { return UiEvents::PointerDown | UiEvents::PointerUp; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Hidden mid-press it hears no pointer-up: it lets go itself, so the view stops turning.
    void OnDisable() override;
    void Update() override;
    static void Reflect(TypeBuilder<FixedTouchField>& t);
};

}  // namespace nw
