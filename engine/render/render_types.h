// The drawing state's components (cameras, lights, renderers, terrain, environment, effects).
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterRenderTypes(TypeRegistry& registry);
}
