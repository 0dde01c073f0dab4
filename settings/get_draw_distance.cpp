/*
 * Hands one stored float to the quality settings at creation; a later change needs another GetDraw
 * call.
 */
#include "settings/get_draw_distance.h"

#include "platform/rendering.h"
#include "settings/preference_keys.h"

namespace nw {

void GetDrawDistance::GetDraw() { QualitySettings::SetLodBias(prefkeys::ReadFloat(prefkeys::kQualityDraw)); }

void GetDrawDistance::Reflect(TypeBuilder<GetDrawDistance>& t) { NW_METHOD(t, GetDraw); }

}  // namespace nw
