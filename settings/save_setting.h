// One settings slider for any of the keys added after the first seventeen (see kAdded): on
// enable it moves the slider to the stored value, each change stores it (a whole number for an
// int key) and relabels it. The readers of those keys read the store every frame, so nothing is
// called. A key outside that list is an authoring mistake: one line, and the control stores
// nothing, so a typo cannot create a setting no one reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"

namespace nw {

class SaveSetting : public Component {
public:
    Ref<Slider> slid;
    std::string key;  // one of prefkeys::kAdded
    Ref<Text> txt;
    // The steps' words in every language, by step; without them the label is the number.
    std::vector<Translation*> stepNames;
    bool percent = false;  // the number shown as a percentage (a 0..1 volume reads "80%")

    void SaveValue();
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SaveSetting>& t);

    // The added key spelled `key`, or nothing.
    static std::optional<prefkeys::PrefKey> Find(std::string_view key);

private:
    std::optional<prefkeys::PrefKey> Known();
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in
};

}  // namespace nw
