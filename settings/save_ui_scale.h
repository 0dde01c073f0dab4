// The settings slider for the interface's width-or-height match, 0..1; no label.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveUiScale : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kUiScale.key};

    void SaveScale();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveUiScale>& t);
};

}  // namespace nw
