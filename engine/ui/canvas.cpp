// The canvas and its scaler (platform/ui.h).
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    NW_FIELD(t, sortingOrder);
    // ScaleFactor is registered through a property, while CanvasScaler's scaleFactor below is a
    // stored field with its own rule.
    t.Property<&Canvas::ScaleFactor>("scale");
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    NW_FIELD(t, uiScaleMode);
    NW_FIELD(t, scaleFactor);
    NW_FIELD(t, referenceResolution);
    NW_FIELD(t, matchWidthOrHeight);
    // Both axes must pass, so {1920, 0} breaks the rule; a NaN does too, since it compares false.
    t.Rule("referenceResolution", "must be above 0 in both directions",
           [](const CanvasScaler& s) { return s.referenceResolution.x > 0 && s.referenceResolution.y > 0; });
    t.Rule("scaleFactor", "must be above 0", [](const CanvasScaler& s) { return s.scaleFactor > 0; });
}

}  // namespace nw
