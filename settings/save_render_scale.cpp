/*
 * Ties a slider to a stored float through FloatSliderControl, with Percent as the label format,
 * and calls GetRenderScalling only when Save() returns true.
 */
#include "settings/save_render_scale.h"

#include "settings/get_render_scale.h"

namespace nw {

SaveRenderScale::SaveRenderScale() : FloatSliderControl(prefkeys::kQualityRenderScale, settings_labels::Percent) {}

void SaveRenderScale::SaveRenderScalling() {
    if (Save()) CallFirstApplier<GetRenderScale, &GetRenderScale::GetRenderScalling>();
}

void SaveRenderScale::Reflect(TypeBuilder<SaveRenderScale>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveRenderScalling);
}

}  // namespace nw
