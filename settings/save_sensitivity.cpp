/*
 * Loads the stored sensitivity into the slider on enable and stores it again on a change, calling
 * no applier. SaveThis relies on OnEnable having filled `slid`.
 */
#include "settings/save_sensitivity.h"

#include "platform/prefs.h"
#include "settings/slider_control.h"

namespace nw {

void SaveSensitivity::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify((Prefs::GetFloat(key, prefkeys::kPlayerSensitivity.defaultValue)));
}

void SaveSensitivity::SaveThis() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    // Stored as a float with no truncation, so 1.25 stays 1.25.
    Prefs::SetFloat(key, s->Value());
}

void SaveSensitivity::Reflect(TypeBuilder<SaveSensitivity>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveThis);
}

}  // namespace nw
