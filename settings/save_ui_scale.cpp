/*
 * Loads the stored scale into the slider on enable, and on each save writes it back and has the
 * scene's first GetUiScale resize.
 */
#include "settings/save_ui_scale.h"

#include "platform/prefs.h"
#include "settings/get_ui_scale.h"
#include "settings/slider_control.h"

namespace nw {

void SaveUiScale::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify((Prefs::GetFloat(key, prefkeys::kUiScale.defaultValue)));
}

// Relies on the slider taken in OnEnable; without one, nothing is stored or resized.
void SaveUiScale::SaveScale() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetFloat(key, s->Value());
    // Comes after the write, so a resize that reads the store sees the new value.
    CallFirstApplier<GetUiScale, &GetUiScale::Resize>();
}

void SaveUiScale::Reflect(TypeBuilder<SaveUiScale>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_METHOD(t, SaveScale);
}

}  // namespace nw
