// The settings slider for anisotropic filtering, 0 "x2" (off) or 1 "x8" (forced on).
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveAnisotropic : public StepSliderControl {
public:
    SaveAnisotropic();
    void SaveAniso();
    static void Reflect(TypeBuilder<SaveAnisotropic>& t);
};

}  // namespace nw
