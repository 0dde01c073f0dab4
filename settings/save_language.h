// The settings slider for the language (0..11): shows the language's own name in
// `descriptionSatus` and re-texts every active GetLanguage label at once.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/get_language.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveLanguage : public Component {
public:
    std::string key{prefkeys::kLanguage.key};
    Ref<Slider> slid;
    Ref<Text> descriptionSatus;
    std::vector<std::string> languageStatus;  // one status text per language, by index

    void SaveLanguages();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveLanguage>& t);

private:
    void Label(float value);
    std::vector<GetLanguage*> labels_;
};

}  // namespace nw
