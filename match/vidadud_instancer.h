// The antagonist spawner: every `timer` seconds of game time (the first one after `timer` too) it
// copies the antagonist template at the origin plus one of its offsets, turned like the origin.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class VidadudInstancer : public Component {
public:
    Ref<Transform> origin;     // base position and rotation of every spawn
    float timer = 0;           // seconds before the first spawn and between spawns; must be > 0
    Template* vidadud = nullptr;
    std::vector<Vec3> offsets;  // world axes, not turned by the origin

    void InstanceVidadud();
    void Start() override;

    static void Reflect(TypeBuilder<VidadudInstancer>& t);
};

}  // namespace nw
