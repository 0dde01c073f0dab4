// Shows its label's text in the stored language: `translations` by language index, taken from
// the named entry of the translation table when `text` is set. An index beyond the list leaves
// the label as it is. Runs at creation, each time enabled, and when the language control stores
// a new index.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class GetLanguage : public Component {
public:
    std::string key{prefkeys::kLanguage.key};
    Ref<Text> txt;
    std::vector<std::string> translations;
    Translation* text = nullptr;  // the table's entry; replaces `translations` at creation

    void GetLanguages();
    void Awake() override;
    void OnEnable() override { GetLanguages(); }
    static void Reflect(TypeBuilder<GetLanguage>& t);
};

}  // namespace nw
