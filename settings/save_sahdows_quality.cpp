#include "settings/save_sahdows_quality.h"

#include <array>
#include <string_view>

#include "platform/prefs.h"
#include "settings/get_shadows_quality.h"
#include "settings/slider_control.h"

namespace nw {

namespace {
constexpr std::array<std::string_view, 5> kSteps{"0x0", "2x2", "4x4", "8x8", "12x12"};
}  // namespace

void SaveSahdowsQuality::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kQualityShadows.defaultValue)));
    Label();
}

void SaveSahdowsQuality::SaveShadows() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<GetShadowsQuality, &GetShadowsQuality::GetShadows>();
}

void SaveSahdowsQuality::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::SetStep(*this, txt, s->Value(), kSteps, {});
}

void SaveSahdowsQuality::Reflect(TypeBuilder<SaveSahdowsQuality>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveShadows);
}

}  // namespace nw
