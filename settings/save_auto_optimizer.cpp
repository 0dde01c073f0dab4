/*
 * Ties a two-step slider to its stored int through WordStepSliderControl; saving is the whole of
 * its work.
 */
#include "settings/save_auto_optimizer.h"

#include <array>
#include <string_view>

namespace nw {

namespace {
// Indexed by the stored step; the default, 1, is On.
constexpr std::array<std::string_view, 2> kSteps{"Off", "On"};
}  // namespace

SaveAutoOptimizer::SaveAutoOptimizer() : WordStepSliderControl(prefkeys::kQualityAutoOptimizer, kSteps) {}

void SaveAutoOptimizer::SaveAutoRender() {
    // The result is dropped because no step here depends on it.
    Save();
}

void SaveAutoOptimizer::Reflect(TypeBuilder<SaveAutoOptimizer>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_METHOD(t, SaveAutoRender);
}

}  // namespace nw
