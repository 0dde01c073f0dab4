/*
 * Ties a two-step slider to its stored int through WordStepSliderControl and calls no applier
 * itself.
 */
#include "settings/save_effects_quality.h"

#include <array>
#include <string_view>

namespace nw {

namespace {
// Indexed by the stored step; the default, 0, is Off.
constexpr std::array<std::string_view, 2> kSteps{"Off", "On"};
}  // namespace

SaveEffectsQuality::SaveEffectsQuality() : WordStepSliderControl(prefkeys::kQualityEffectsFx, kSteps) {}

void SaveEffectsQuality::SaveEffects() {
    // The result is dropped because no step here depends on it.
    Save();
}

void SaveEffectsQuality::Reflect(TypeBuilder<SaveEffectsQuality>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_METHOD(t, SaveEffects);
}

}  // namespace nw
