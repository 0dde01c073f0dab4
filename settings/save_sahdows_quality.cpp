/*
 * Ties a five-step slider to its stored int through StepSliderControl, and calls GetShadows only
 * when Save() returns true.
 */
#include "settings/save_sahdows_quality.h"

#include <array>
#include <string_view>

#include "settings/get_shadows_quality.h"

namespace nw {

namespace {
// Indexed by the stored step, so a name inserted in the middle would shift the meaning of saved
// values; the default, 2, is 4x4.
constexpr std::array<std::string_view, 5> kSteps{"0x0", "2x2", "4x4", "8x8", "12x12"};
}  // namespace

SaveSahdowsQuality::SaveSahdowsQuality() : StepSliderControl(prefkeys::kQualityShadows, kSteps) {}

void SaveSahdowsQuality::SaveShadows() {
    if (Save()) CallFirstApplier<GetShadowsQuality, &GetShadowsQuality::GetShadows>();
}

void SaveSahdowsQuality::Reflect(TypeBuilder<SaveSahdowsQuality>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveShadows);
}

}  // namespace nw
