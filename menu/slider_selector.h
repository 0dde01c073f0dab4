// The highlight of one slider: the row that holds it (myBaseTransform) grows and the row's
// picture and every label of txts ease to the selected colours while the slider is the current
// selection (see SelectionHighlight).
#pragma once

#include <vector>

#include "menu/selection_highlight.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class SliderSelector : public SelectionHighlight {
public:
    Ref<RectTransform> myBaseTransform;
    Ref<Slider> slid;
    std::vector<Ref<Text>> txts;

    static void Reflect(TypeBuilder<SliderSelector>& t);

protected:
    Selectable* OwnSelectable() override;
    void EaseLabels(Color target, float k) override;
    Transform* GrowingTransform() override;
};

}  // namespace nw
