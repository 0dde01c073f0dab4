// The settings slider for the render scale, labelled as a percentage (0.5 shows 50%).
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveRenderScale : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityRenderScale.key};
    Ref<Text> txt;

    void SaveRenderScalling();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveRenderScale>& t);

private:
    void Label();
};

}  // namespace nw
