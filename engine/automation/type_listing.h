// `nightwood --list-types`: every type a scene can name, with its fields (type, default, whether
// scenes set it) and methods, as Markdown. docs/types.md is this listing, checked by a test, so
// the designers' reference never drifts from the code.
#pragma once

#include <string>

#include "platform/reflect.h"

namespace nw {

std::string ListTypesMarkdown(const TypeRegistry& registry);

}  // namespace nw
