/*
 * Maps one stored step to two quality settings, the shadow mode and the map resolution.
 */
#include "settings/get_shadows_quality.h"

#include "platform/rendering.h"
#include "settings/preference_keys.h"

namespace nw {

void GetShadowsQuality::GetShadows() {
    using namespace QualitySettings;
    const int step = prefkeys::ReadInt(prefkeys::kQualityShadows);
    if (step == 0) {
        SetShadows(ShadowQuality::Disable);
        return;
    }
    if (step < 1 || step > 4) return;
    SetShadows(ShadowQuality::All);
    // Step 1 casts to value 0 and step 4 to 3; the range test above keeps other numbers out of the
    // cast.
    SetShadowResolution(static_cast<ShadowResolution>(step - 1));
}

void GetShadowsQuality::Reflect(TypeBuilder<GetShadowsQuality>& t) { NW_METHOD(t, GetShadows); }

}  // namespace nw
