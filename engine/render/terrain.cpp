// Terrain (platform/rendering.h): how far its grass is drawn, and where its ground is worn.
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

void Terrain::Reflect(TypeBuilder<Terrain>& t) {
    NW_FIELD(t, detailObjectDistance);
    NW_FIELD(t, wearResolution, FieldAccess::Runtime);
    NW_FIELD(t, wear, FieldAccess::Runtime);
}

}  // namespace nw
