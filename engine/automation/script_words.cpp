#include "engine/automation/script_words.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace nw {

namespace {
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
    if (!s.starts_with("engine.")) {
        size_t colon = s.find(':');
        if (colon != std::string_view::npos) from = colon;
    }
    size_t i = from;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ParseLong(std::string_view s, long& out) {
    s = Trim(s);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

Value ParseScriptValue(std::string_view text) {
    text = Trim(text);
    Value v;
    std::string error;
    if (!text.empty() && ParseValue(text, v, error)) return v;
    return Value(std::string(text));
}

}  // namespace nw
