/*
 * Stores the texture step through the shared step slider, then has the scene's first
 * GetTextureQuality apply it.
 */
#include "settings/save_texture_quality.h"

#include <array>
#include <string_view>

#include "settings/get_texture_quality.h"

namespace nw {

namespace {
// The index is the stored number, so reordering these changes what existing stores show: 2 reads
// 4x4.
constexpr std::array<std::string_view, 4> kSteps{"2x2", "3x3", "4x4", "5x5"};
}  // namespace

SaveTextureQuality::SaveTextureQuality() : StepSliderControl(prefkeys::kQualityTexture, kSteps) {}

void SaveTextureQuality::SaveTexture() {
    // The applier runs only after a successful store, and so can read the new step.
    if (Save()) CallFirstApplier<GetTextureQuality, &GetTextureQuality::GetTexture>();
}

void SaveTextureQuality::Reflect(TypeBuilder<SaveTextureQuality>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveTexture);
}

}  // namespace nw
