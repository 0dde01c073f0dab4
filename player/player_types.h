#pragma once

#include "platform/reflect.h"

namespace nw {
// The player's movement, look and footstep components.
void RegisterPlayerTypes(TypeRegistry& registry);
}
