// The settings slider for the auto optimizer switch, Off or On; nothing applies it.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveAutoOptimizer : public WordStepSliderControl {
public:
    SaveAutoOptimizer();
    void SaveAutoRender();
    static void Reflect(TypeBuilder<SaveAutoOptimizer>& t);
};

}  // namespace nw
