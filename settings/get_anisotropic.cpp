#include "settings/get_anisotropic.h"

#include "platform/rendering.h"
#include "settings/preference_keys.h"

namespace nw {

void GetAnisotropic::GetAniso() {
    using QualitySettings::AnisotropicFiltering;
    switch (prefkeys::ReadInt(prefkeys::kQualityAnisotropic)) {
    case 0: QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::Disable); break;
    // Per-texture mode is never used: the setting is either off or forced on everywhere.
    case 1: QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable); break;
    default: break;
    }
}

void GetAnisotropic::Reflect(TypeBuilder<GetAnisotropic>& t) { NW_METHOD(t, GetAniso); }

}  // namespace nw
