// The settings slider for the shadow step 0..4, shown as 0x0 (off) .. 12x12.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveSahdowsQuality : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityShadows.key};
    Ref<Text> txt;

    void SaveShadows();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveSahdowsQuality>& t);

private:
    void Label();
};

}  // namespace nw
