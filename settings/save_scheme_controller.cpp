/*
 * Ties a three-step slider to its stored int through WordStepSliderControl, and calls ChangeTheme
 * only when Save() returns true.
 */
#include "settings/save_scheme_controller.h"

#include <array>
#include <string_view>

#include "settings/controller_scheme_type.h"

namespace nw {

namespace {
// The order is shared with RebindControl, which reads the same key and shows the pad side only for
// 1 and 2; the default is 1, XBX.
constexpr std::array<std::string_view, 3> kSteps{"OFF", "XBX", "PS"};
}  // namespace

SaveSchemeController::SaveSchemeController() : WordStepSliderControl(prefkeys::kSchemeController, kSteps) {}

void SaveSchemeController::SaveTheme() {
    if (Save()) CallFirstApplier<ControllerSchemeType, &ControllerSchemeType::ChangeTheme>();
}

void SaveSchemeController::Reflect(TypeBuilder<SaveSchemeController>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_METHOD(t, SaveTheme);
}

}  // namespace nw
