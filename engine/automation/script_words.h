// How a script line is cut into words and values: the helpers every command shares.
#pragma once

#include <string_view>
#include <utility>

#include "platform/value.h"

namespace nw {

std::string_view Trim(std::string_view s);
// The line up to its comment: '#' starts one unless it sits inside a "quoted string", where a
// backslash escapes the next character (so "C:\\" ends at its last quote).
std::string_view WithoutComment(std::string_view line);
// The first word and the rest of the line.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s);
// Everything before the last word, and the last word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view s);
// "TARGET.field rest...": the target is one word, except that an object path before its ':'
// may hold spaces ("Lamp A/Glow:Light.range 3").
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view s);

// The whole text as a finite number, or as a whole number.
bool ParseDouble(std::string_view s, double& out);
bool ParseLong(std::string_view s, long& out);
// A script value: JSON text, or else the bare words as a string ("plus", You Win!).
Value ParseScriptValue(std::string_view text);

}  // namespace nw
