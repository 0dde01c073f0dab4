// Registers the settings' components: the appliers that make each stored value take effect, the
// sliders that edit them, and the translation table's entry type.
#pragma once

#include "platform/reflect.h"

namespace nw {

void RegisterSettingsTypes(TypeRegistry& r);

}  // namespace nw
