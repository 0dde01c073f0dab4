// Runs the scene's listed post-processing components while the stored setting is 1 and switches
// them off otherwise. Re-reads the store after every frame, so the control needs no call.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "settings/preference_keys.h"

namespace nw {

class GetPostProcessing : public Component {
public:
    std::string key{prefkeys::kRenderPostProcessing.key};
    int postValue = 0;
    std::vector<Ref<Component>> postProcessingScripts;

    void UpdatePostProcessingState();
    void Awake() override { UpdatePostProcessingState(); }
    void LateUpdate() override { UpdatePostProcessingState(); }
    static void Reflect(TypeBuilder<GetPostProcessing>& t);
};

}  // namespace nw
