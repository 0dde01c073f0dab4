// Registers the navigation components (the surface settings and the agent) for scene files.
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterNavigationTypes(TypeRegistry& registry);
}
