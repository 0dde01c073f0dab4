// Writes one colour ("_MainColor") and one turbulence ("_Turbulence") into a list of shared
// nature materials when the scene is created, so every tree and bush drawn with them follows.
#pragma once

#include <vector>

#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class NatureEmision : public Component {
public:
    Color mainColor;
    std::vector<Material*> commons;
    float turbulenceArea = 25;  // 1..50

    void Awake() override;
    static void Reflect(TypeBuilder<NatureEmision>& t);
};

}  // namespace nw
