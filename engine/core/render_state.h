// The visibility pass (which renderers some camera sees) and the registration of the drawing
// state's components. Runs in every mode, so sight-based logic does not need a window.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "platform/reflect.h"

namespace nw {

class Camera;

class RenderState {
public:
    // Sets every renderer's visible flag from the enabled cameras on active objects.
    void UpdateVisibility(World& world);

private:
    std::vector<Camera*> cameras_;  // reused every frame
};

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace nw
