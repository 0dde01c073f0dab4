#include "menu/button_selector.h"

#include "menu/selection_highlight.h"

namespace nw {

void ButtonSelector::OnEnable() { SelectIfFirst(); }
void ButtonSelector::Start() { SelectIfFirst(); }

// `selected` follows through the button's select event, not from here.
void ButtonSelector::SelectIfFirst() {
    if (!isFirstButton) return;
    if (Button* b = Require<&ButtonSelector::btn>()) b->Select();
}

void ButtonSelector::Update() {
    const float s = highlight::StepTime(useDeltaTime);
    const float k = s * speedUpColor;
    if (Image* image = Require<&ButtonSelector::mainImage>()) {
        highlight::EaseColor(*image, selected ? selectedColor : standardColor, k);
    }
    if (Text* label = Require<&ButtonSelector::txt>()) {
        highlight::EaseColor(*label, selected ? selectedTxtColor : standardTxtColor, k);
    }
    if (Button* b = Require<&ButtonSelector::btn>()) {
        highlight::EaseScale(b->GetTransform(), selected ? SelectedSize : originalScale, s * speedGrow);
    }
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
