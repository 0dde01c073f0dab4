// JSON text to Value. The only place that includes the JSON library, so its weight stays out of
// the rest of the build.
//
// Whatever the text, reading it is bounded: arrays and objects nest at most kMaxJsonDepth deep
// (converting, copying and freeing a Value recurse once per level), every number fits a double,
// and a file is read only when it is a regular file of at most kMaxJsonFileBytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace nw {

// Far beyond any scene (a few levels per object of the hierarchy), far below the stack.
inline constexpr int kMaxJsonDepth = 128;
// The largest scene the game ships is under 40 KB.
inline constexpr size_t kMaxJsonFileBytes = 8u << 20;

// Parses JSON text. On failure `error` says where ("line 3, column 14: ...").
bool ParseJson(std::string_view text, Value& out, std::string& error);
// Reads and parses a file; on failure `error` names the problem (not the file).
bool ParseJsonFile(const std::string& path, Value& out, std::string& error);

}  // namespace nw
