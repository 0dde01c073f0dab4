/*
 * Cuts a script line into words and turns the pieces into numbers or values. The splitters return
 * views into the caller's text, so that text must outlive them. The number parsers trim, demand
 * that the whole text is used, and write their output only on success; ParseFloat and ParseInt
 * narrow what ParseDouble and ParseLong have read.
 */
#include "engine/automation/script_words.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace nw {

namespace {
// The cast matters: isspace is undefined for a negative char, which is what bytes above 127 are
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash counts only inside quotes. If it ends the line, the extra step moves i past
        // the end and the loop stops.
        if (quoted && line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    s = Trim(s);
    size_t i = 0;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view s) {
    s = Trim(s);
    size_t i = s.size();
    while (i > 0 && !IsSpace(s[i - 1])) --i;
    return {Trim(s.substr(0, i)), s.substr(i)};
}

std::pair<std::string_view, std::string_view> SplitTarget(std::string_view s) {
    s = Trim(s);
    size_t from = 0;
    // An engine target has no path, so a colon later in the line must not stretch it. Otherwise
    // the word scan starts at the colon: in "Lamp A/Glow:Light.range 3" it starts at 11, past the
    // space in the path, and stops at 23.
    if (!s.starts_with("engine.")) {
        size_t colon = s.find(':');
        if (colon != std::string_view::npos) from = colon;
    }
    size_t i = from;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

namespace {
std::string Shown(std::string_view s) {
    constexpr size_t kMaxShown = 40;
    return "\"" + std::string(s.substr(0, kMaxShown)) + (s.size() > kMaxShown ? "...\"" : "\"");
}
}  // namespace

bool ParseDouble(std::string_view s, double& out, std::string& why) {
    s = Trim(s);
    if (s.empty()) return why = "a number is missing", false;
    double parsed = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (res.ec == std::errc::result_out_of_range) return why = Shown(s) + " is beyond the range of a double", false;
    // from_chars stops at the first character it cannot use, so the pointer test catches "3px". It
    // also reads "inf" and "nan", which isfinite refuses.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(parsed)) {
        return why = Shown(s) + " is not a number", false;
    }
    out = parsed;
    return true;
}

bool ParseDouble(std::string_view s, double& out) {
    std::string why;
    return ParseDouble(s, out, why);
}

bool ParseFloat(std::string_view s, float& out, std::string& why) {
    double d = 0;
    if (!ParseDouble(s, d, why)) return false;
    // Tested before any cast, since converting a double outside the float range is undefined: 1e39
    // stops here, 1e-50 at the next line.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return why = Shown(Trim(s)) + " is beyond the range of a float", false;
    if (d != 0 && static_cast<float>(d) == 0) return why = Shown(Trim(s)) + " is too small for a float (it would read as 0)", false;
    out = static_cast<float>(d);
    return true;
}

bool ParseLong(std::string_view s, long& out, std::string& why) {
    s = Trim(s);
    if (s.empty()) return why = "a whole number is missing", false;
    long parsed = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (res.ec == std::errc::result_out_of_range) return why = Shown(s) + " does not fit 64 bits", false;
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return why = Shown(s) + " is not a whole number", false;
    out = parsed;
    return true;
}

bool ParseLong(std::string_view s, long& out) {
    std::string why;
    return ParseLong(s, out, why);
}

bool ParseInt(std::string_view s, int& out, std::string& why) {
    long parsed = 0;
    // A number beyond 64 bits is beyond 32 too: say the width the caller's field has.
    const bool read = ParseLong(s, parsed, why);
    // This suffix must match ParseLong's message word for word.
    if (!read && why.ends_with(" does not fit 64 bits")) return why = Shown(Trim(s)) + " does not fit 32 bits", false;
    if (!read) return false;
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) {
        return why = Shown(Trim(s)) + " does not fit 32 bits", false;
    }
    out = static_cast<int>(parsed);
    return true;
}

bool ParseScriptValue(std::string_view text, Value& out, std::string& error) {
    text = Trim(text);
    if (!text.empty() && ParseValue(text, out, error)) return true;
    // "8/8" and "-inf" are words; "1e400" is a number no double holds.
    const bool numberLike = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string_view::npos &&
                            text.find_first_of("0123456789") != std::string_view::npos;
    if (text.starts_with('[') || text.starts_with('{') || numberLike) return false;  // `error` says why
    // Empty text also lands here, as an empty string. `error` may still hold ParseValue's
    // complaint about a bare word, so it counts only when the result is false.
    out = Value(std::string(text));
    return true;
}

}  // namespace nw
