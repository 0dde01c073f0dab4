/*
 * Chooses on enabling between the stored scheme's variant and variant 0, by whether a gamepad is
 * listed.
 */
#include "settings/controller_simple_sheme.h"

#include "platform/input.h"
#include "settings/preference_keys.h"
#include "settings/scheme_variants.h"

namespace nw {

void ControllerSimpleSheme::ChangeTheme() {
    ShowSchemeVariant(uiTypes, prefkeys::ReadInt(prefkeys::kSchemeController));
}

void ControllerSimpleSheme::OnEnable() {
    // ChangeTheme makes no such test itself, so a direct call shows the stored scheme even without
    // a pad.
    if (!Input::GetJoystickNames().empty()) ChangeTheme();
    else ShowSchemeVariant(uiTypes, 0);
}

void ControllerSimpleSheme::Reflect(TypeBuilder<ControllerSimpleSheme>& t) {
    NW_FIELD(t, uiTypes, Required("needs the interface variants, by scheme"));
    NW_METHOD(t, ChangeTheme);
}

}  // namespace nw
