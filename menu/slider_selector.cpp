#include "menu/slider_selector.h"

#include "menu/selection_highlight.h"

namespace nw {

void SliderSelector::OnEnable() { SelectIfFirst(); }
void SliderSelector::Start() { SelectIfFirst(); }

void SliderSelector::SelectIfFirst() {
    if (!isFirstButton) return;
    if (Slider* s = Require<&SliderSelector::slid>()) s->Select();
}

void SliderSelector::Update() {
    const float s = highlight::StepTime(useDeltaTime);
    const float k = s * speedUpColor;
    if (Image* image = Require<&SliderSelector::mainImage>()) {
        highlight::EaseColor(*image, selected ? selectedColor : standardColor, k);
    }
    const Color labelTarget = selected ? selectedTxtColor : standardTxtColor;
    for (const Ref<Text>& ref : txts) {
        if (Text* label = ref.Get()) highlight::EaseColor(*label, labelTarget, k);
        else ReportAuthoringError("txts", "has an entry that names no label");
    }
    if (RectTransform* row = Require<&SliderSelector::myBaseTransform>()) {
        highlight::EaseScale(row->GetTransform(), selected ? SelectedSize : originalScale, s * speedGrow);
    }
}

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
