// Colour markup and UTF-8 decoding: a label's text becomes UTF-16 (what the bidi, break and
// shaping libraries read) with a colour per code unit, the text without markup as UTF-8, and
// where each code unit starts in it (so a line's UTF-16 range gives back its UTF-8 text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace nw::text {

struct MarkupText {
    std::u16string units;           // the text without markup
    std::vector<Color> colours;     // per code unit of `units`
    std::string utf8;               // the text without markup
    std::vector<uint32_t> byteOf;   // units.size() + 1 entries: byte offset in `utf8`
    std::vector<Color> stack;       // open colour tags (scratch)
    void Clear() {
        units.clear();
        colours.clear();
        utf8.clear();
        byteOf.clear();
        stack.clear();
    }
};

// `<color=NAME>`, `<color=#rrggbb>`, `<color=#rrggbbaa>` (nested) and `</color>`; anything that
// is not a well-formed tag, and a `</color>` with none open, stays as text. Invalid UTF-8
// reads as U+FFFD. Reuses `out`'s storage.
void ParseMarkup(std::string_view text, Color base, MarkupText& out);

// The colour of a tag's value ("red", "#ff000080"); false for an unknown name or bad hex.
bool ParseColourValue(std::string_view value, Color& out);

}  // namespace nw::text
