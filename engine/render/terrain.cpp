// Terrain (platform/rendering.h): how far its grass is drawn.
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

void Terrain::Reflect(TypeBuilder<Terrain>& t) { NW_FIELD(t, detailObjectDistance); }

}  // namespace nw
