// Registers the engine's own components and assets (AudioSource, Animator, Text, Material, ...),
// so scene files can name them like the game's components.
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterPlatformTypes(TypeRegistry& registry);
}
