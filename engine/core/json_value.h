// JSON text to Value. The only place that includes the JSON library, so its weight stays out of
// the rest of the build.
#pragma once

#include <string>
#include <string_view>

#include "platform/value.h"

namespace nw {

// Parses JSON text. On failure `error` says where ("line 3, column 14: ...").
bool ParseJson(std::string_view text, Value& out, std::string& error);
// Reads and parses a file; on failure `error` names the problem (not the file).
bool ParseJsonFile(const std::string& path, Value& out, std::string& error);

}  // namespace nw
