#include "settings/save_render_scale.h"

#include "platform/prefs.h"
#include "settings/get_render_scale.h"
#include "settings/slider_control.h"

namespace nw {

void SaveRenderScale::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify((Prefs::GetFloat(key, prefkeys::kQualityRenderScale.defaultValue)));
    Label();
}

void SaveRenderScale::SaveRenderScalling() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetFloat(key, s->Value());
    Label();
    CallFirstApplier<GetRenderScale, &GetRenderScale::GetRenderScalling>();
}

void SaveRenderScale::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::Set(*this, txt, settings_labels::Percent(s->Value()));
}

void SaveRenderScale::Reflect(TypeBuilder<SaveRenderScale>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveRenderScalling);
}

}  // namespace nw
