/*
 * Splits a label into the parallel arrays of MarkupText in one pass over its bytes. At a '<',
 * TakeTag either consumes a tag, pushing or popping the colour stack, or returns 0, and the '<' is
 * then decoded like any other character. DecodeUtf8 reads one code point and AppendCodePoint
 * writes it in both encodings, with its colour and byte offset. Each turn of the loop moves on by
 * at least one byte, and malformed input ends up as text instead of stopping the parse.
 */
#include "engine/ui/text/markup.h"

#include <array>

namespace nw::text {
namespace {

struct NamedColour {
    std::string_view name;
    uint8_t r, g, b;
};

// The names label authors expect from rich text, with their web values.
constexpr std::array<NamedColour, 24> kNamedColours{{
    {"aqua", 0, 255, 255},      {"black", 0, 0, 0},          {"blue", 0, 0, 255},
    {"brown", 165, 42, 42},     {"cyan", 0, 255, 255},       {"darkblue", 0, 0, 160},
    {"fuchsia", 255, 0, 255},   {"gray", 128, 128, 128},     {"green", 0, 128, 0},
    {"grey", 128, 128, 128},    {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
    {"magenta", 255, 0, 255},   {"maroon", 128, 0, 0},       {"navy", 0, 0, 128},
    {"olive", 128, 128, 0},     {"orange", 255, 165, 0},     {"pink", 255, 192, 203},
    {"purple", 128, 0, 128},    {"red", 255, 0, 0},          {"silver", 192, 192, 192},
    {"teal", 0, 128, 128},      {"white", 255, 255, 255},    {"yellow", 255, 255, 0},
}};

// ASCII only and independent of the locale; bytes of multi-byte characters pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// `at` must not be past the end, since the unsigned subtraction would wrap to a huge size.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && EqualsNoCase(text.substr(at, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One code point from `text` at `at`; returns the bytes it took (at least 1). A broken
// sequence reads as one U+FFFD for its longest well-begun part (a lone byte, or a lead with the
// continuation bytes that fit it), so the text resyncs at the next possible start. The ranges
// of the second byte leave out overlong forms, surrogates and values past U+10FFFF.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& cp) {
    const auto lead = uint8_t(text[at]);
    cp = 0xFFFD;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Stray continuation bytes, C0, C1 and F5 upwards start no valid sequence; they get length 0
    // and are consumed singly.
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0) return 1;
    // Only the second byte has a narrowed range. ED A0 80, an encoded surrogate, fails at A0 and
    // takes one byte; A0 and 80 then read as a replacement character each.
    uint8_t low = 0x80, high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
    // AC goes 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        // `cp` still holds U+FFFD on these early returns; it gets the decoded value only once the
        // sequence is complete.
        if (at + i >= text.size()) return i;
        const auto byte = uint8_t(text[at + i]);
        if (byte < low || byte > high) return i;
        value = (value << 6) | (byte & 0x3F);
        low = 0x80, high = 0xBF;
    }
    cp = value;
    return length;
}

// Does not check `cp`. DecodeUtf8 yields no surrogates and nothing past U+10FFFF, so the output is
// valid UTF-8 even when the input was not.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void AppendCodePoint(MarkupText& out, char32_t cp, Color colour) {
    const auto byte = uint32_t(out.utf8.size());
    AppendUtf8(out.utf8, cp);
    // U+1F600 becomes D83D DE00. Both halves get the same colour and byte offset, which keeps the
    // arrays in step with `units`.
    if (cp >= 0x10000) {
        out.units += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        out.units += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        out.colours.push_back(colour);
        out.byteOf.push_back(byte);
    } else {
        out.units += char16_t(cp);
    }
    out.colours.push_back(colour);
    out.byteOf.push_back(byte);
}

// The length of a well-formed tag at `at` (which holds '<'), applied to the colour stack;
// 0 when the text there is not a tag, which then stays as text.
size_t TakeTag(std::string_view text, size_t at, std::vector<Color>& stack) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    if (StartsWithNoCase(text, at, kClose)) {
        if (stack.empty()) return 0;
        stack.pop_back();
        return kClose.size();
    }
    if (!StartsWithNoCase(text, at, kOpen)) return 0;
    const size_t valueAt = at + kOpen.size();
    const size_t end = text.find('>', valueAt);
    if (end == std::string_view::npos) return 0;
    std::string_view value = text.substr(valueAt, end - valueAt);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    Color colour;
    // The stack is touched only once the value is known to be good, so a rejected tag shows as
    // text and the colour in force carries on.
    if (!ParseColourValue(value, colour)) return 0;
    stack.push_back(colour);
    // Counts from '<' through '>': `<color=red>` gives 11.
    return end + 1 - at;
}

}  // namespace

bool ParseColourValue(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        // The '#' with six or eight digits; the short three-digit form is refused.
        if (value.size() != 7 && value.size() != 9) return false;
        float channels[4] = {0, 0, 0, 1};
        // Seven characters fill three channels and leave alpha at 1; nine fill all four, so
        // #ff000080 has alpha 128/255, about 0.5.
        for (size_t c = 0; c * 2 + 1 < value.size(); ++c) {
            const int hi = HexDigit(value[1 + c * 2]), lo = HexDigit(value[2 + c * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[c] = float(hi * 16 + lo) / 255.0f;
        }
        // Written only after every digit has passed, so a failed parse leaves `out` as it was.
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    for (const NamedColour& named : kNamedColours) {
        if (EqualsNoCase(named.name, value)) {
            out = Color(named.r / 255.0f, named.g / 255.0f, named.b / 255.0f, 1);
            return true;
        }
    }
    return false;
}

void ParseMarkup(std::string_view text, Color base, MarkupText& out) {
    out.Clear();
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            if (const size_t taken = TakeTag(text, at, out.stack)) {
                at += taken;
                continue;
            }
        }
        char32_t cp;
        at += DecodeUtf8(text, at, cp);
        AppendCodePoint(out, cp, out.stack.empty() ? base : out.stack.back());
    }
    // The closing entry gives a range that ends at the last code unit its end offset, and makes
    // the array hold one entry even for empty text.
    out.byteOf.push_back(uint32_t(out.utf8.size()));
}

}  // namespace nw::text
