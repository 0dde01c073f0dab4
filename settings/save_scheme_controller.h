// The settings slider for the button-prompt scheme, OFF, XBX or PS.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class SaveSchemeController : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kSchemeController.key};
    Ref<Text> txt;
    std::vector<Translation*> stepNames;  // the steps' words in every language, by step

    void SaveTheme();
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SaveSchemeController>& t);

private:
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in
};

}  // namespace nw
