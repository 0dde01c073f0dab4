/*
 * Shows the stored step on the slider when enabled and writes the slider's position back when
 * SaveResolution is called.
 */
#include "settings/resolution_scale.h"

#include "platform/prefs.h"

namespace nw {

void ResolutionScale::OnEnable() {
    value = Prefs::GetInt(key, prefkeys::kResolutionScale.defaultValue);
    // Set without notifying, so loading the stored step is not taken for a change by the player.
    if (Slider* s = Require<&ResolutionScale::slid>()) s->SetValueWithoutNotify(static_cast<float>(value));
}

void ResolutionScale::SaveResolution() {
    if (Slider* s = Require<&ResolutionScale::slid>()) Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
}

void ResolutionScale::Reflect(TypeBuilder<ResolutionScale>& t) {
    NW_FIELD(t, slid, Required("needs the resolution slider"));
    NW_FIELD(t, txtResInfo);
    NW_FIELD(t, key);
    NW_FIELD(t, value, FieldAccess::Runtime);
    NW_METHOD(t, SaveResolution);
}

}  // namespace nw
