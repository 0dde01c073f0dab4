// The settings slider for the draw distance (level-of-detail bias), labelled with the number
// itself.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SaveDrawDistance : public FloatSliderControl {
public:
    SaveDrawDistance();
    void Draw();
    static void Reflect(TypeBuilder<SaveDrawDistance>& t);
};

}  // namespace nw
