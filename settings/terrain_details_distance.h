// Sets the terrain on its own object to draw grass and detail objects out to the stored draw
// distance times 100 metres, once before its first frame.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/rendering.h"
#include "settings/preference_keys.h"

namespace nw {

class TerrainDetailsDistance : public Component {
public:
    Ref<Terrain> mainTerrain;
    std::string key{prefkeys::kQualityDraw.key};
    float onDrawing = 0;  // metres

    void DrawDetails();
    void Start() override { DrawDetails(); }
    static void Reflect(TypeBuilder<TerrainDetailsDistance>& t);
};

}  // namespace nw
