/*
 * Supplies the slider's side of the highlight to SelectionHighlight. Unlike a button, the widget
 * that is selected (slid) and the transform that grows (myBaseTransform) are separate references,
 * and there may be several labels.
 */
#include "menu/slider_selector.h"

namespace nw {

Selectable* SliderSelector::OwnSelectable() { return Require<&SliderSelector::slid>(); }

void SliderSelector::EaseLabels(Color target, float k) {
    for (const Ref<Text>& ref : txts) {
        // An empty entry is reported and skipped, so the labels after it still ease; an empty list
        // does nothing.
        if (Text* label = ref.Get()) highlight::EaseColor(*label, target, k);
        else ReportAuthoringError("txts", "has an entry that names no label");
    }
}

Transform* SliderSelector::GrowingTransform() {
    RectTransform* row = Require<&SliderSelector::myBaseTransform>();
    return row ? &row->GetTransform() : nullptr;
}

// SelectionHighlight has no Reflect of its own, so its fields are listed here beside the slider's.
// A field added to the base needs a line here and in ButtonSelector::Reflect.
void SliderSelector::Reflect(TypeBuilder<SliderSelector>& t) {
    NW_FIELD(t, myBaseTransform, Required("needs the row whose scale it animates"));
    NW_FIELD(t, slid, Required("needs the slider it highlights"));
    NW_FIELD(t, mainImage, Required("needs the row's background image"));
    NW_FIELD(t, standardColor);
    NW_FIELD(t, selectedColor);
    NW_FIELD(t, speedUpColor);
    NW_FIELD(t, isFirstButton);
    NW_FIELD(t, useDeltaTime);
    NW_FIELD(t, originalScale);
    NW_FIELD(t, SelectedSize);
    NW_FIELD(t, speedGrow);
    NW_FIELD(t, txts);
    NW_FIELD(t, standardTxtColor);
    NW_FIELD(t, selectedTxtColor);
    NW_FIELD(t, selected, FieldAccess::Runtime);
    NW_METHOD(t, Selected);
    NW_METHOD(t, Deselect);
}

}  // namespace nw
