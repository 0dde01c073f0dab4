// The settings slider for the post-processing switch, Off or On; GetPostProcessing reads the store
// after every frame.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class SavePostProcessing : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kRenderPostProcessing.key};
    Ref<Text> txt;
    std::vector<Translation*> stepNames;  // the steps' words in every language, by step

    void SavePost();
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SavePostProcessing>& t);

private:
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in
};

}  // namespace nw
