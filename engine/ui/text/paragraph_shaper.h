// One paragraph made into glyphs: its direction and embedding levels (ICU's bidi), runs of one
// level, script and face (falling back by script through the font stack), each shaped with
// HarfBuzz. Reuses its storage, so shaping the same paragraph again allocates nothing.
#pragma once

#include <hb.h>

#include <cstdint>
#include <vector>

#include "engine/ui/text/font_stack.h"

struct UBiDi;

namespace nw::text {

struct ShapedGlyph {
    uint32_t glyph;
    int32_t cluster;  // the code unit (paragraph-relative) that starts the glyph's characters
    float advance, xOffset, yOffset;  // pixels; y up
};

struct ShapedRun {
    int32_t start, end;            // code units, paragraph-relative, logical order
    uint32_t firstGlyph, glyphEnd;  // in ShapedParagraph::glyphs, in visual order within the run
    hb_script_t script;
    int16_t face;  // -1: no face at all; the glyphs only take room
    uint8_t level;  // odd: right to left
};

struct ShapedParagraph {
    int32_t length = 0;
    uint8_t level = 0;  // the paragraph's own direction: odd for right to left
    std::vector<ShapedRun> runs;
    std::vector<ShapedGlyph> glyphs;
    std::vector<float> advanceBefore;  // length + 1 entries: the width of code units [0, i)
    int missing = 0;                   // characters no face has
};

class ParagraphShaper {
public:
    ParagraphShaper();
    ~ParagraphShaper();
    ParagraphShaper(const ParagraphShaper&) = delete;
    ParagraphShaper& operator=(const ParagraphShaper&) = delete;

    // `units` holds the paragraph only (no line breaks). Its direction is its first strong
    // character's; without one, right to left when `rightToLeftDefault`.
    void Shape(const char16_t* units, int32_t length, const FontStack& fonts, float pixelSize, bool rightToLeftDefault,
               ShapedParagraph& out);

private:
    void Itemise(const char16_t* units, int32_t length, const FontStack& fonts, bool rightToLeftDefault,
                 ShapedParagraph& out);
    void ShapeRun(const char16_t* units, int32_t length, const FontStack& fonts, float pixelSize, ShapedRun& run,
                  ShapedParagraph& out);
    UBiDi* bidi_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace nw::text
