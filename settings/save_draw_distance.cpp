/*
 * Ties a slider to a stored float through FloatSliderControl, passing the label format to the
 * base, and calls GetDraw only when Save() returns true.
 */
#include "settings/save_draw_distance.h"

#include "settings/get_draw_distance.h"

namespace nw {

SaveDrawDistance::SaveDrawDistance() : FloatSliderControl(prefkeys::kQualityDraw, settings_labels::Number) {}

void SaveDrawDistance::Draw() {
    if (Save()) CallFirstApplier<GetDrawDistance, &GetDrawDistance::GetDraw>();
}

void SaveDrawDistance::Reflect(TypeBuilder<SaveDrawDistance>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, Draw);
}

}  // namespace nw
