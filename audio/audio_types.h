#pragma once

#include "platform/reflect.h"

namespace nw {
// The ambient-audio components.
void RegisterAudioTypes(TypeRegistry& registry);
}
