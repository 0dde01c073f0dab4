/*
 * Copies the stored light count to the quality settings at creation and on each GetIlu call,
 * without a range check here.
 */
#include "settings/get_ilumination.h"

#include "platform/rendering.h"
#include "settings/preference_keys.h"

namespace nw {

void GetIlumination::GetIlu() {
    QualitySettings::SetPixelLightCount(prefkeys::ReadInt(prefkeys::kQualityIlumination));
}

void GetIlumination::Reflect(TypeBuilder<GetIlumination>& t) { NW_METHOD(t, GetIlu); }

}  // namespace nw
