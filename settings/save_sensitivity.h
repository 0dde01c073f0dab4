// The settings slider for the look sensitivity; the look reads the store every frame, so nothing
// is called. Its label is never written..
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveSensitivity : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kPlayerSensitivity.key};
    Ref<Text> txt;

    void SaveThis();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveSensitivity>& t);
};

}  // namespace nw
