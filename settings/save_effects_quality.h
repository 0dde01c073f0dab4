// The settings slider for the effects switch, Off or On; GetEffectsQuality reads the store after
// every frame.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class SaveEffectsQuality : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityEffectsFx.key};
    Ref<Text> txt;
    std::vector<Translation*> stepNames;  // the steps' words in every language, by step

    void SaveEffects();
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SaveEffectsQuality>& t);

private:
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in
};

}  // namespace nw
