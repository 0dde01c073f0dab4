/*
 * Declares the call that makes the Animator component known to a type registry.
 */
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterAnimationTypes(TypeRegistry& registry);
}
