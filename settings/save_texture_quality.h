// The settings slider for the texture step 0..3, shown as 2x2 .. 5x5.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveTextureQuality : public StepSliderControl {
public:
    SaveTextureQuality();
    void SaveTexture();
    static void Reflect(TypeBuilder<SaveTextureQuality>& t);
};

}  // namespace nw
