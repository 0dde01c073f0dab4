/*
 * Declares the registration of audio component and asset types.
 */
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterSoundTypes(TypeRegistry& registry);
}
