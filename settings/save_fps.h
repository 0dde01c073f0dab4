// The settings slider for the target frame rate, labelled with the number itself.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveFps : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kRenderingFps.key};
    Ref<Text> txt;

    void SaveFrames();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveFps>& t);

private:
    void Label();
};

}  // namespace nw
