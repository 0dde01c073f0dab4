#pragma once

#include "platform/reflect.h"

namespace nw {
// The match's components and data assets.
void RegisterMatchTypes(TypeRegistry& registry);
}
