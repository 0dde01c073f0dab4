// The commands section of docs/scripts.md, made from the command table (nightwood --script-help).
#pragma once

#include <string>

namespace nw {

std::string ScriptCommandsMarkdown();

}  // namespace nw
