// The settings slider for the render scale, labelled as a percentage (0.5 shows 50%).
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveRenderScale : public FloatSliderControl {
public:
    SaveRenderScale();
    void SaveRenderScalling();
    static void Reflect(TypeBuilder<SaveRenderScale>& t);
};

}  // namespace nw
