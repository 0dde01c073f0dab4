// The highlight of one button: its rectangle grows and its picture and label ease to the selected
// colours while it is the current selection (see SelectionHighlight).
#pragma once

#include "menu/selection_highlight.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class ButtonSelector : public SelectionHighlight {
public:
    Ref<Button> btn;
    Ref<Text> txt;

    static void Reflect(TypeBuilder<ButtonSelector>& t);

protected:
    Selectable* OwnSelectable() override;
    void EaseLabels(Color target, float k) override;
    Transform* GrowingTransform() override;
};

}  // namespace nw
