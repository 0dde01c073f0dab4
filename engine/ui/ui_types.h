/*
 * Declares the one call that registers the interface's widget types.
 */
#pragma once

#include "platform/reflect.h"

namespace nw {
void RegisterUiTypes(TypeRegistry& registry);
}
