/*
 * Ties a two-step slider to its stored int through StepSliderControl, and calls GetAniso only when
 * Save() returns true.
 */
#include "settings/save_anisotropic.h"

#include <array>
#include <string_view>

#include "settings/get_anisotropic.h"

namespace nw {

namespace {
// Indexed by the stored step, so reordering would relabel values players already saved; the
// default, 1, is x8.
constexpr std::array<std::string_view, 2> kSteps{"x2", "x8"};
}  // namespace

SaveAnisotropic::SaveAnisotropic() : StepSliderControl(prefkeys::kQualityAnisotropic, kSteps) {}

void SaveAnisotropic::SaveAniso() {
    if (Save()) CallFirstApplier<GetAnisotropic, &GetAnisotropic::GetAniso>();
}

void SaveAnisotropic::Reflect(TypeBuilder<SaveAnisotropic>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveAniso);
}

}  // namespace nw
