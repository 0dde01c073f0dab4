/*
 * Ties a two-step slider to its stored int through WordStepSliderControl and calls no applier
 * itself.
 */
#include "settings/save_post_processing.h"

#include <array>
#include <string_view>

namespace nw {

namespace {
// Indexed by the stored step; the default, 1, is On.
constexpr std::array<std::string_view, 2> kSteps{"Off", "On"};
}  // namespace

SavePostProcessing::SavePostProcessing() : WordStepSliderControl(prefkeys::kRenderPostProcessing, kSteps) {}

void SavePostProcessing::SavePost() {
    // The result is dropped because no step here depends on it.
    Save();
}

void SavePostProcessing::Reflect(TypeBuilder<SavePostProcessing>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_METHOD(t, SavePost);
}

}  // namespace nw
