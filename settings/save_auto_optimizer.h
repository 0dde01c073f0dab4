// The settings slider for the auto optimizer switch, Off or On; nothing applies it.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class SaveAutoOptimizer : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityAutoOptimizer.key};
    Ref<Text> txt;
    std::vector<Translation*> stepNames;  // the steps' words in every language, by step

    void SaveAutoRender();
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SaveAutoOptimizer>& t);

private:
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in
};

}  // namespace nw
