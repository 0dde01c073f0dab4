// Runs the scene's listed effect components while the stored effects setting is 1 and switches
// them off for any other value. Re-reads the store after every frame, so the control needs no call.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "settings/preference_keys.h"

namespace nw {

class GetEffectsQuality : public Component {
public:
    std::string key{prefkeys::kQualityEffectsFx.key};
    int value = 0;
    std::vector<Ref<Component>> effectsScripts;

    void ChangeEffectsQuality();
    void Awake() override { ChangeEffectsQuality(); }
    void LateUpdate() override { ChangeEffectsQuality(); }
    static void Reflect(TypeBuilder<GetEffectsQuality>& t);
};

}  // namespace nw
