#include "settings/save_draw_distance.h"

#include "platform/prefs.h"
#include "settings/get_draw_distance.h"
#include "settings/slider_control.h"

namespace nw {

void SaveDrawDistance::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify((Prefs::GetFloat(key, prefkeys::kQualityDraw.defaultValue)));
    Label();
}

void SaveDrawDistance::Draw() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetFloat(key, s->Value());
    Label();
    CallFirstApplier<GetDrawDistance, &GetDrawDistance::GetDraw>();
}

void SaveDrawDistance::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::Set(*this, txt, settings_labels::Number(s->Value()));
}

void SaveDrawDistance::Reflect(TypeBuilder<SaveDrawDistance>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, Draw);
}

}  // namespace nw
