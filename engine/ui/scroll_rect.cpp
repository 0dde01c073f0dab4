// The scroll view (platform/ui.h); the layout places its content (engine/ui/ui_layout.cpp).
#include <cmath>

#include "engine/ui/ui_rects.h"
#include "engine/ui/ui_system.h"
#include "platform/reflect.h"

namespace nw {

namespace {
constexpr float kStopSpeed = 1;  // canvas units a second below which a glide ends
}

uint32_t ScrollRect::InterfaceEvents() const {
    return UiEvents::BeginDrag | UiEvents::Drag | UiEvents::EndDrag | UiEvents::Scroll;
}

// Moving the content up shows what lies below it: the vertical position falls. Moving it towards
// the end side (right, or left when mirrored) shows more of its start.
void ScrollRect::MoveContent(Vec2 d) {
    if (vertical && span_.y > 0) {
        const float v = normalizedPosition.y - d.y / span_.y;
        normalizedPosition.y = Clamp01(v);
        if (v != normalizedPosition.y) velocity.y = 0;  // at an end
    }
    if (horizontal && span_.x > 0) {
        const float towardsEnd = LaidMirrored() ? -d.x : d.x;
        const float h = normalizedPosition.x - towardsEnd / span_.x;
        normalizedPosition.x = Clamp01(h);
        if (h != normalizedPosition.x) velocity.x = 0;
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const Vec2 d{scale_.x != 0 ? e.delta.x / scale_.x : 0, scale_.y != 0 ? e.delta.y / scale_.y : 0};
    MoveContent(d);
    const UiSystem* ui = UiSystem::CurrentOrNull();
    const float dt = ui ? ui->RealStep() : 0;
    if (dt > 0) {
        // Smoothed, so the speed at the release is the hand's and not one jittery frame's.
        const Vec2 now = d * (1 / dt);
        velocity = Lerp(velocity, now, dt * 10);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    // A notch up shows more of the top (or, scrolling sideways only, of the start).
    const float notches = e.scrollDelta.y != 0 ? e.scrollDelta.y : e.scrollDelta.x;
    const float towardsEnd = LaidMirrored() ? -1.0f : 1.0f;
    if (vertical) MoveContent({0, -notches * scrollSensitivity});
    else if (horizontal) MoveContent({notches * scrollSensitivity * towardsEnd, 0});
}

void ScrollRect::Glide(float dt) {
    if (dragging_ || dt <= 0) return;
    if (!inertia) {
        velocity = {};
        return;
    }
    if (velocity.x == 0 && velocity.y == 0) return;
    const float keep = std::pow(Clamp01(decelerationRate), dt);
    velocity = velocity * keep;
    if (std::fabs(velocity.x) < kStopSpeed) velocity.x = 0;
    if (std::fabs(velocity.y) < kStopSpeed) velocity.y = 0;
    MoveContent(velocity * dt);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    NW_FIELD(t, content, Required("needs the content rectangle that scrolls"));
    NW_FIELD(t, viewport);
    NW_FIELD(t, horizontal);
    NW_FIELD(t, vertical);
    NW_FIELD(t, inertia);
    NW_FIELD(t, decelerationRate);
    NW_FIELD(t, scrollSensitivity);
    NW_FIELD(t, normalizedPosition);
    NW_FIELD(t, velocity, FieldAccess::Runtime);
}

}  // namespace nw
