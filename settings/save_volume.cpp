/*
 * Moves a scene-assigned slider to the stored volume and writes it back on save, refreshing the
 * percentage label both times.
 */
#include "settings/save_volume.h"

#include "platform/prefs.h"
#include "settings/slider_control.h"

namespace nw {

void SaveVolume::OnEnable() {
    Slider* s = Require<&SaveVolume::slid>();
    if (!s) return;
    s->SetValueWithoutNotify((Prefs::GetFloat(key, prefkeys::kAudioVolume.defaultValue)));
    // Labels what the slider holds after the set, not the number read from the store.
    Label(s->Value());
}

void SaveVolume::Label(float value) {
    // The label is optional, so this test keeps Set from reporting a missing one.
    if (txt) settings_labels::Set(*this, txt, settings_labels::Percent(value));
}

void SaveVolume::SaveGeneralVolume() {
    Slider* s = Require<&SaveVolume::slid>();
    if (!s) return;
    Prefs::SetFloat(key, s->Value());
    Label(s->Value());
}

void SaveVolume::Reflect(TypeBuilder<SaveVolume>& t) {
    NW_FIELD(t, slid, Required("needs the volume slider"));
    NW_FIELD(t, key);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveGeneralVolume);
}

}  // namespace nw
