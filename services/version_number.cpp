/*
 * Reads dotted version text into numbers and compares two of them. A version has two to four
 * parts, and one bad part makes the whole text unreadable. CompareVersions needs both sides
 * readable before it gives a verdict.
 */
#include "services/version_number.h"

#include <array>
#include <limits>

namespace nw {

namespace {

// Tab to carriage return takes in the line breaks, so a body ending in a newline still parses.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One part: white space, an optional sign, digits, white space.
std::optional<int> ParsePart(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at each digit, so `value` stays far below the long long limit however long the
        // text is.
        if (value > std::numeric_limits<int>::max() + 1LL) return std::nullopt;  // beyond 32 bits either way
    }
    if (negative) value = -value;
    // Refuses negatives, though "-0" passes as 0.
    if (value < 0 || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<VersionNumber> ParseVersion(std::string_view text) {
    // Absent third and fourth parts stay -1, so "1.2" gives 1, 2, -1, -1 and differs from "1.2.0".
    std::array<int, 4> parts{0, 0, -1, -1};
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (count == parts.size()) return std::nullopt;  // a fifth part
        // A trailing dot, as in "1.2.", leaves an empty last piece, which ParsePart refuses.
        std::optional<int> v = ParsePart(piece);
        if (!v) return std::nullopt;
        parts[count++] = *v;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return VersionNumber{parts[0], parts[1], parts[2], parts[3]};
}

VersionVerdict CompareVersions(std::string_view current, std::string_view latest) {
    const std::optional<VersionNumber> mine = ParseVersion(current);
    const std::optional<VersionNumber> theirs = ParseVersion(latest);
    if (!mine || !theirs) return VersionVerdict::Unreadable;
    return *mine < *theirs ? VersionVerdict::NewVersion : VersionVerdict::Installed;
}

}  // namespace nw
