/*
 * Reads the stored effects setting into `value` and switches the whole component list by it.
 */
#include "settings/get_effects_quality.h"

#include "settings/component_switch.h"

namespace nw {

void GetEffectsQuality::ChangeEffectsQuality() {
    value = prefkeys::ReadInt(prefkeys::kQualityEffectsFx);
    // Runs even when the value is unchanged, so a listed component switched elsewhere is put back.
    SetAllEnabled(effectsScripts, value == 1);
}

void GetEffectsQuality::Reflect(TypeBuilder<GetEffectsQuality>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, value, FieldAccess::Runtime);
    NW_FIELD(t, effectsScripts);
    NW_METHOD(t, ChangeEffectsQuality);
}

}  // namespace nw
