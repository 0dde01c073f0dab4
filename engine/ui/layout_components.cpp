// The layout group, the layout element and the content-size fitter (platform/ui.h); the layout
// itself is engine/ui/ui_layout.cpp.
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    NW_FIELD(t, paddingLeft);
    NW_FIELD(t, paddingRight);
    NW_FIELD(t, paddingTop);
    NW_FIELD(t, paddingBottom);
    NW_FIELD(t, spacing);
    NW_FIELD(t, childAlignment);
    NW_FIELD(t, childControlWidth);
    NW_FIELD(t, childControlHeight);
    NW_FIELD(t, childForceExpandWidth);
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    NW_FIELD(t, ignoreLayout);
    NW_FIELD(t, preferredWidth);
    NW_FIELD(t, preferredHeight);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    NW_FIELD(t, horizontalFit);
    NW_FIELD(t, verticalFit);
}

}  // namespace nw
