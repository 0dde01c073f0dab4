// The text engine's contract with the interface toolkit: a label's text (UTF-8, with colour
// markup `<color=red>...</color>` and `<color=#rrggbb>` / `<color=#rrggbbaa>`) laid out in a
// box at a pixel size, as glyph quads on atlas pages, with the figures scripts and tests read.
//
// Fonts come from one stack with fallback by script (Latin, Cyrillic and Vietnamese, Arabic,
// Thai, CJK); glyphs are shaped (HarfBuzz), ordered by direction (ICU's bidi) and broken into
// lines by the Unicode rules, with dictionary breaks for Thai. Everything here runs headless;
// only uploading the atlas pages needs GL, and that is the drawing backend's job.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace nw::text {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// What a line too long for the box does: wrap at break opportunities, or run on (clipped by
// the box when `clip`).
enum class Wrap { Wrap, Overflow };

struct TextStyle {
    float pixelSize = 32;        // the em size in window pixels (the canvas scale already applied)
    Color color{1, 1, 1, 1};     // for text outside colour markup
    HorizontalAlign horizontal = HorizontalAlign::Left;  // Left is the interface's start, Right its end
    VerticalAlign vertical = VerticalAlign::Top;
    Wrap wrap = Wrap::Wrap;
    bool clip = false;           // drop glyphs (parts) outside the box
    float lineSpacing = 1;       // times the font's line height
    // The interface reads right to left: Left and Right swap sides, and a paragraph with no
    // strong direction of its own (digits, punctuation) reads right to left.
    bool rightToLeft = false;
    bool operator==(const TextStyle&) const = default;
};

// One glyph to draw: a quad in box pixels (origin the box's top-left, y down) with its
// texture rectangle on an atlas page.
struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    uint16_t page;
    Color color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    // Each line's text in logical order (UTF-8, markup removed), top line first, without the
    // spaces a wrapped line ends in. An empty text has no line; "a\n" has two.
    std::vector<std::string> lines;
    float width = 0;    // of the widest line, pixels
    float height = 0;   // of all lines, pixels
    int missingGlyphs = 0;  // characters no font of the stack could draw (drawn as a box)
    void Clear() {
        glyphs.clear();
        lines.clear();
        width = height = 0;
        missingGlyphs = 0;
    }
};

// The rasterised glyphs: single-channel coverage pages of a fixed size, filled as glyphs are
// first needed. `version` rises whenever a page changes, so the drawing backend re-uploads
// only then.
struct AtlasPage {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height bytes, rows from the top
    uint64_t version = 0;
};

class TextEngine {
public:
    // Opens the font stack from the system's font folders. A missing face of the stack is said
    // once in `problems` and its script falls back to the next face; with no face at all every
    // character counts as missing and layout still gives sizes.
    static std::unique_ptr<TextEngine> Create(std::vector<std::string>& problems);
    // The same with the faces looked for under `fontRoot` instead of /usr/share/fonts, at the
    // same relative paths (tests give a folder holding only some of them, or none).
    static std::unique_ptr<TextEngine> Create(std::string_view fontRoot, std::vector<std::string>& problems);
    virtual ~TextEngine() = default;

    // Lays `text` out in a box `boxWidth` x `boxHeight` pixels (a width of 0 or less: no
    // wrapping), reusing `out`'s storage. Costs a shaping pass; callers keep the result and lay
    // out again only when the text, the style or the box changed.
    virtual void Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                        TextLayout& out) = 0;
    // The width and height the text would take unwrapped, or wrapped at `maxWidth` (layout
    // groups and content-size fitters ask this).
    virtual Vec2 PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) = 0;

    virtual const std::vector<AtlasPage>& Pages() const = 0;
};

}  // namespace nw::text
