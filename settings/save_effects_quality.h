// The settings slider for the effects switch, Off or On; GetEffectsQuality reads the store after
// every frame.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveEffectsQuality : public WordStepSliderControl {
public:
    SaveEffectsQuality();
    void SaveEffects();
    static void Reflect(TypeBuilder<SaveEffectsQuality>& t);
};

}  // namespace nw
