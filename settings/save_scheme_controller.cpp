#include "settings/save_scheme_controller.h"

#include <array>
#include <string_view>

#include "platform/prefs.h"
#include "settings/controller_scheme_type.h"
#include "settings/slider_control.h"

namespace nw {

namespace {
constexpr std::array<std::string_view, 3> kSteps{"OFF", "XBX", "PS"};
}  // namespace

void SaveSchemeController::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kSchemeController.defaultValue)));
    Label();
}

void SaveSchemeController::SaveTheme() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<ControllerSchemeType, &ControllerSchemeType::ChangeTheme>();
}

void SaveSchemeController::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    labelLanguage_ = prefkeys::ReadInt(prefkeys::kLanguage);
    settings_labels::SetStep(*this, txt, s->Value(), kSteps, stepNames);
}

// A language change while the menu is open relabels the words of the steps too.
void SaveSchemeController::Update() {
    if (labelLanguage_ != prefkeys::ReadInt(prefkeys::kLanguage)) Label();
}

void SaveSchemeController::Reflect(TypeBuilder<SaveSchemeController>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_METHOD(t, SaveTheme);
}

}  // namespace nw
