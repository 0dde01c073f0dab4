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

// The whole text as a finite number, or as a whole number; `why` says what it is not ("1e400
// is beyond the range of a double", "\"ten\" is not a number").
bool ParseDouble(std::string_view s, double& out, std::string& why);
bool ParseDouble(std::string_view s, double& out);
// A number a float holds: finite, within its range, and not so small that it reads as 0.
bool ParseFloat(std::string_view s, float& out, std::string& why);
bool ParseLong(std::string_view s, long& out, std::string& why);
bool ParseLong(std::string_view s, long& out);
// A whole number that fits 32 bits.
bool ParseInt(std::string_view s, int& out, std::string& why);
// A script value: JSON text, or else the bare words as a string ("plus", You Win!, 8/8). Text
// that starts like an array or an object, or is written like a number, must be one: false with
// the reason otherwise ("[1, 2" and 1e400 are mistakes, not strings).
bool ParseScriptValue(std::string_view text, Value& out, std::string& error);

}  // namespace nw
