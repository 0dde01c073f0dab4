/*
 * Loads the stored count into the slider on enable, and on a change stores it, relabels and calls
 * GetIlu. OnEnable takes the slider that SaveIlu and Label then use.
 */
#include "settings/save_ilumination.h"

#include "platform/prefs.h"
#include "settings/get_ilumination.h"
#include "settings/slider_control.h"

namespace nw {

void SaveIlumination::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kQualityIlumination.defaultValue)));
    Label();
}

void SaveIlumination::SaveIlu() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    // The order matters: the count is in the store before GetIlu runs. A slider at 7.8 stores 7.
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<GetIlumination, &GetIlumination::GetIlu>();
}

void SaveIlumination::Label() {
    const Slider* s = slid.Get();
    // Silent, because both callers have already dealt with a missing slider before they get here.
    if (!s) return;
    settings_labels::Set(*this, txt, "x" + settings_labels::Number(s->Value()));
}

void SaveIlumination::Reflect(TypeBuilder<SaveIlumination>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveIlu);
}

}  // namespace nw
