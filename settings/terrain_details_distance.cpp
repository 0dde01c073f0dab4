/*
 * Converts the stored draw distance to metres and writes it to the Terrain on the same object, or
 * reports that there is none.
 */
#include "settings/terrain_details_distance.h"

namespace nw {

void TerrainDetailsDistance::DrawDetails() {
    mainTerrain = GetComponent<Terrain>();
    // A stored 1.5 gives 150 metres.
    onDrawing = prefkeys::ReadFloat(prefkeys::kQualityDraw) * 100;
    if (Terrain* terrain = mainTerrain.Get()) terrain->detailObjectDistance = onDrawing;
    else ReportAuthoringError("mainTerrain", "needs a Terrain on its own object");
}

void TerrainDetailsDistance::Reflect(TypeBuilder<TerrainDetailsDistance>& t) {
    NW_FIELD(t, mainTerrain, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, onDrawing, FieldAccess::Runtime);
    NW_METHOD(t, DrawDetails);
}

}  // namespace nw
