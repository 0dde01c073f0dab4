#pragma once

#include "platform/reflect.h"

namespace nw {

// The interface's own components: the selection highlight, the lists that follow the selection,
// the menu sound and the fade screens' fade.
void RegisterMenuTypes(TypeRegistry& r);

}  // namespace nw
