// The settings slider for the listener volume; GetVolume reads the store every frame, so nothing
// is called. Its slider is set in the scene.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class SaveVolume : public Component {
public:
    Ref<Slider> slid;
    std::string key{prefkeys::kAudioVolume.key};
    Ref<Text> txt;  // optional: the slider's value as a percentage, as the other volumes show it

    void SaveGeneralVolume();
    void OnEnable() override;
    static void Reflect(TypeBuilder<SaveVolume>& t);

private:
    void Label(float value);
};

}  // namespace nw
