// The settings slider for the shadow step 0..4, shown as 0x0 (off) .. 12x12.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveSahdowsQuality : public StepSliderControl {
public:
    SaveSahdowsQuality();
    void SaveShadows();
    static void Reflect(TypeBuilder<SaveSahdowsQuality>& t);
};

}  // namespace nw
