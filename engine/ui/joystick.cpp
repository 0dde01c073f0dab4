// The on-screen joystick (platform/ui.h).
#include "engine/ui/ui_rects.h"
#include "platform/reflect.h"

namespace nw {

uint32_t Joystick::InterfaceEvents() const {
    return UiEvents::PointerDown | UiEvents::Drag | UiEvents::DragAtOnce | UiEvents::PointerUp;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    pointer_ = e.pointerId;
    held_ = true;
    Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) OnDisable();
}

// Hidden mid-press, it hears no release: it lets go itself, so the player does not walk on.
void Joystick::OnDisable() {
    held_ = false;
    input = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

void Joystick::Follow(Vec2 screen) {
    Rect r;
    if (!ScreenRectOf(GetGameObject(), r)) return;
    const float radius = r.width * 0.5f * handleRange;
    if (!(radius > 0)) return;
    const Vec2 d = screen - r.Center();
    Vec2 v{d.x / radius, d.y / radius};
    if (const float len = v.Length(); len > 1) v = {v.x / len, v.y / len};
    input = v;
    if (RectTransform* h = handle.Get()) {
        const RectTransform* own = GetComponent<RectTransform>();
        const float unitRadius = (own ? own->Width() : r.width) * 0.5f * handleRange;
        // The handle's place is written in the scene's terms, which a mirrored layout flips.
        h->anchoredPosition = {(LaidMirrored() ? -v.x : v.x) * unitRadius, v.y * unitRadius};
    }
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    NW_FIELD(t, input);
    NW_FIELD(t, snapX);
    NW_FIELD(t, snapY);
    NW_FIELD(t, deadZone);
    NW_FIELD(t, handleRange);
    NW_FIELD(t, handle);
}

}  // namespace nw
