/*
 * Keeps the stored scale in `rend` and passes it on unchanged, at creation and on each call of
 * GetRenderScalling.
 */
#include "settings/get_render_scale.h"

#include "platform/rendering.h"

namespace nw {

void GetRenderScale::GetRenderScalling() {
    rend = prefkeys::ReadFloat(prefkeys::kQualityRenderScale);
    QualitySettings::SetResolutionScalingFixedDPIFactor(rend);
}

void GetRenderScale::Reflect(TypeBuilder<GetRenderScale>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, rend);
    NW_METHOD(t, GetRenderScalling);
}

}  // namespace nw
