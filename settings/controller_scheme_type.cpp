/*
 * Reads the stored scheme index and hands it, with the variant list, to ShowSchemeVariant, on
 * enabling and on each call of ChangeTheme.
 */
#include "settings/controller_scheme_type.h"

#include "settings/preference_keys.h"
#include "settings/scheme_variants.h"

namespace nw {

void ControllerSchemeType::ChangeTheme() {
    ShowSchemeVariant(uiTypes, prefkeys::ReadInt(prefkeys::kSchemeController));
}

void ControllerSchemeType::Reflect(TypeBuilder<ControllerSchemeType>& t) {
    NW_FIELD(t, uiTypes, Required("needs the interface variants, by scheme"));
    NW_METHOD(t, ChangeTheme);
}

}  // namespace nw
