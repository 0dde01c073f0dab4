// The slider (platform/ui.h).
#include <cmath>

#include "engine/ui/selectable_reflect.h"
#include "engine/ui/ui_rects.h"

namespace nw {

// The limits may be given in either order, and a value that is not finite becomes the lower one.
// Rounding can leave the range, hence the second clamp: with limits 0.5 and 3.5, 3.5 rounds to 4
// and comes back to 3.
float Slider::Value() const {
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    float v = std::isfinite(value) ? Clamp(value, lo, hi) : lo;
    if (wholeNumbers) v = Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

// Value() reads the field, so the raw number is stored first and then replaced by its clamped
// form.
void Slider::SetValueWithoutNotify(float v) {
    value = v;
    value = Value();
}

void Slider::SetValue(float v) {
    const float before = Value();
    SetValueWithoutNotify(v);
    if (value != before) onValueChanged.Invoke(value);
}

// The signed range keeps reversed limits working: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
// An empty or NaN range gives 0 instead of dividing.
float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    if (!(std::fabs(range) > 1e-12f)) return 0;
    return Clamp01((Value() - minValue) / range);
}

float Slider::Step() const {
    if (navigationStep > 0) return navigationStep;
    return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
}

uint32_t Slider::InterfaceEvents() const {
    return Selectable::InterfaceEvents() | UiEvents::Drag | UiEvents::DragAtOnce;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable && (e.pointerId >= 0 || e.pointerId == -1)) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable && (e.pointerId >= 0 || e.pointerId == -1)) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    Rect r;
    if (!ScreenRectOf(GetGameObject(), r) || r.width <= 0) return;
    const float fromLeft = Clamp01((screen.x - r.x) / r.width);
    // A press a quarter along a 0 to 10 slider sets 2.5, or 7.5 when it runs right to left.
    const float t = RunsRightToLeft(LaidMirrored()) ? 1 - fromLeft : fromLeft;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    NW_FIELD(t, fillRect);
    NW_FIELD(t, handleRect);
    NW_FIELD(t, minValue);
    NW_FIELD(t, maxValue);
    NW_FIELD(t, wholeNumbers);
    NW_FIELD(t, value);
    NW_FIELD(t, navigationStep);
    NW_FIELD(t, keepLeftToRight);
    NW_FIELD(t, onValueChanged);
    NW_METHOD(t, SetValue);
}

}  // namespace nw
