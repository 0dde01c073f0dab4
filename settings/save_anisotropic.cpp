#include "settings/save_anisotropic.h"

#include <array>
#include <string_view>

#include "platform/prefs.h"
#include "settings/get_anisotropic.h"
#include "settings/slider_control.h"

namespace nw {

namespace {
constexpr std::array<std::string_view, 2> kSteps{"x2", "x8"};
}  // namespace

void SaveAnisotropic::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kQualityAnisotropic.defaultValue)));
    Label();
}

void SaveAnisotropic::SaveAniso() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<GetAnisotropic, &GetAnisotropic::GetAniso>();
}

void SaveAnisotropic::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::SetStep(*this, txt, s->Value(), kSteps, {});
}

void SaveAnisotropic::Reflect(TypeBuilder<SaveAnisotropic>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveAniso);
}

}  // namespace nw
