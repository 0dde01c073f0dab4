// The settings slider for anisotropic filtering, 0 "x2" (off) or 1 "x8" (forced on).
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveAnisotropic : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityAnisotropic.key};
    Ref<Text> txt;

    void SaveAniso();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveAnisotropic>& t);

private:
    void Label();
};

}  // namespace nw
