// The settings slider for the button-prompt scheme, OFF, XBX or PS.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveSchemeController : public WordStepSliderControl {
public:
    SaveSchemeController();
    void SaveTheme();
    static void Reflect(TypeBuilder<SaveSchemeController>& t);
};

}  // namespace nw
