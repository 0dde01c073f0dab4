// The settings slider for the resolution step (0..3). It only stores the step: the new step takes
// effect when the next scene carrying GetResolutionScale starts.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class ResolutionScale : public Component {
public:
    Ref<Slider> slid;
    Ref<Text> txtResInfo;  // a label the control never writes
    std::string key{prefkeys::kResolutionScale.key};

    void SaveResolution();
    void OnEnable() override;
    static void Reflect(TypeBuilder<ResolutionScale>& t);

private:
    int value = 0;  // the step read when last enabled
};

}  // namespace nw
