// The settings slider for the per-pixel light count, labelled x10.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveIlumination : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityIlumination.key};
    Ref<Text> txt;

    void SaveIlu();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveIlumination>& t);

private:
    void Label();
};

}  // namespace nw
