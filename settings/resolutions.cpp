/*
 * Registers the asset's two sizes under their field names for reflection.
 */
#include "settings/resolutions.h"

namespace nw {

void Resolutions::Reflect(TypeBuilder<Resolutions>& t) {
    NW_FIELD(t, Width);
    NW_FIELD(t, Height);
}

}  // namespace nw
