// The settings slider for the post-processing switch, Off or On; GetPostProcessing reads the store
// after every frame.
#pragma once

#include "platform/reflect.h"
#include "settings/slider_control.h"

namespace nw {

class SavePostProcessing : public WordStepSliderControl {
public:
    SavePostProcessing();
    void SavePost();
    static void Reflect(TypeBuilder<SavePostProcessing>& t);
};

}  // namespace nw
