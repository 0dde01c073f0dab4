// The settings slider for the draw distance (level-of-detail bias), labelled with the number
// itself.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveDrawDistance : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kQualityDraw.key};
    Ref<Text> txt;

    void Draw();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveDrawDistance>& t);

private:
    void Label();
};

}  // namespace nw
