// Registers the collider components and the character controller for scene files.
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterPhysicsTypes(TypeRegistry& registry);
}
