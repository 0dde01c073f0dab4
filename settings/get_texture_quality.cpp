#include "settings/get_texture_quality.h"

#include "platform/rendering.h"

namespace nw {

void GetTextureQuality::GetTexture() {
    dim = prefkeys::ReadInt(prefkeys::kQualityTexture);
    if (dim < 0 || dim > 3) return;
    // Step 3 is full resolution; each step down drops one more mipmap level.
    QualitySettings::SetMasterTextureLimit(3 - dim);
    current = static_cast<Currently>(dim);
}

void GetTextureQuality::Reflect(TypeBuilder<GetTextureQuality>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, dim, FieldAccess::Runtime);
    NW_FIELD(t, current, FieldAccess::Runtime);
    NW_METHOD(t, GetTexture);
}

}  // namespace nw
