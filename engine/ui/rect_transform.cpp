// The layout rectangle (platform/ui.h).
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    NW_FIELD(t, anchorMin);
    NW_FIELD(t, anchorMax);
    NW_FIELD(t, anchoredPosition);
    NW_FIELD(t, sizeDelta);
    NW_FIELD(t, pivot);
    NW_FIELD(t, keepLeftToRight);
    // The size is registered through the getters Width() and Height(), while sizeDelta above is
    // registered as the stored field itself.
    t.Property<&RectTransform::Width>("width");
    t.Property<&RectTransform::Height>("height");
}

}  // namespace nw
