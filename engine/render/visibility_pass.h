// Frame step 9's visibility pass: sets every renderer's visible flag from the enabled cameras on
// active objects (inside the view volume and nearer than the far plane).
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace nw {

class Camera;

class VisibilityPass {
public:
    void Update(World& world);

private:
    std::vector<Camera*> cameras_;  // reused every frame
};

}  // namespace nw
