// Placed on a menu panel: each time the panel is shown, the scene's time-mode manager re-applies
// its mode to every selector present, those that appeared with the panel included.
#pragma once

#include "menu/get_all_buttons_and_sliders.h"
#include "platform/reflect.h"

namespace nw {

class UpdateButtons : public Component {
public:
    Ref<GetAllButtonsAndSliders> buttonsManager;  // found each time it is enabled

    void OnEnable() override;
    static void Reflect(TypeBuilder<UpdateButtons>& t);
};

}  // namespace nw
