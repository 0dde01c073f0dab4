// The settings slider for the texture step 0..3, shown as 2x2 .. 5x5.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveTextureQuality : public Component {
public:
    std::string key{prefkeys::kQualityTexture.key};
    Ref<Slider> slid;
    Ref<Text> txt;

    void SaveTexture();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveTextureQuality>& t);

private:
    void Label();
};

}  // namespace nw
