/*
 * Supplies the button's side of the highlight: the base class's Update and SelectIfFirst call
 * these overrides to learn which widget to select, which label to ease and which transform to
 * scale. When to ease, and by how much, is decided in SelectionHighlight; an unset reference makes
 * the matching step do nothing.
 */
#include "menu/button_selector.h"

namespace nw {

Selectable* ButtonSelector::OwnSelectable() { return Require<&ButtonSelector::btn>(); }

void ButtonSelector::EaseLabels(Color target, float k) {
    if (Text* label = Require<&ButtonSelector::txt>()) highlight::EaseColor(*label, target, k);
}

Transform* ButtonSelector::GrowingTransform() {
    Button* b = Require<&ButtonSelector::btn>();
    // The button is tested before its transform is taken; a null result makes the base Update skip
    // the scaling.
    return b ? &b->GetTransform() : nullptr;
}

void ButtonSelector::Reflect(TypeBuilder<ButtonSelector>& t) {
    NW_FIELD(t, btn, Required("needs the button it highlights"));
    NW_FIELD(t, mainImage, Required("needs the button's background image"));
    NW_FIELD(t, standardColor);
    NW_FIELD(t, selectedColor);
    NW_FIELD(t, speedUpColor);
    NW_FIELD(t, isFirstButton);
    NW_FIELD(t, useDeltaTime);
    NW_FIELD(t, originalScale);
    NW_FIELD(t, SelectedSize);
    NW_FIELD(t, speedGrow);
    NW_FIELD(t, txt, Required("needs the button's label"));
    NW_FIELD(t, standardTxtColor);
    NW_FIELD(t, selectedTxtColor);
    NW_FIELD(t, selected, FieldAccess::Runtime);
    NW_METHOD(t, Selected);
    NW_METHOD(t, Deselect);
}

}  // namespace nw
