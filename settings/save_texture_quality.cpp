#include "settings/save_texture_quality.h"

#include <array>
#include <string_view>

#include "platform/prefs.h"
#include "settings/get_texture_quality.h"
#include "settings/slider_control.h"

namespace nw {

namespace {
constexpr std::array<std::string_view, 4> kSteps{"2x2", "3x3", "4x4", "5x5"};
}  // namespace

void SaveTextureQuality::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kQualityTexture.defaultValue)));
    Label();
}

void SaveTextureQuality::SaveTexture() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<GetTextureQuality, &GetTextureQuality::GetTexture>();
}

void SaveTextureQuality::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::SetStep(*this, txt, s->Value(), kSteps, {});
}

void SaveTextureQuality::Reflect(TypeBuilder<SaveTextureQuality>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveTexture);
}

}  // namespace nw
