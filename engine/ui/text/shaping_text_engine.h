// The text engine: markup, paragraphs, shaping, line breaking and placement over the font
// stack and the glyph atlas. Every buffer is kept between calls, so laying the same text out
// again into the same TextLayout allocates nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_stack.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/line_breaker.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/text/paragraph_shaper.h"
#include "engine/ui/text/text_layout.h"

namespace nw::text {

class ShapingTextEngine final : public TextEngine {
public:
    ShapingTextEngine(std::string_view fontRoot, std::vector<std::string>& problems);

    void Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight, TextLayout& out) override;
    Vec2 PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) override;
    const std::vector<AtlasPage>& Pages() const override { return atlas_.Pages(); }

private:
    struct Metrics {
        float pixelSize, ascent, lineHeight, lineAdvance;
    };
    struct LineBox {
        uint32_t firstGlyph, glyphEnd;
        float width;
    };
    void Run(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight, bool draw, TextLayout& out);
    Metrics MetricsFor(const TextStyle& style) const;
    void LayParagraph(int32_t start, int32_t end, const Metrics& metrics, float maxWidth, bool rightToLeft, bool draw,
                      TextLayout& out);
    void PlaceLine(int32_t paragraphStart, const LineSpan& span, const Metrics& metrics, bool draw, TextLayout& out);
    void PlaceGlyph(const ShapedGlyph& glyph, int face, float penX, float baseline, Color colour, const Metrics& metrics,
                    TextLayout& out);
    void SetLineText(int32_t start, int32_t end, TextLayout& out);
    void Align(const TextStyle& style, float boxWidth, float boxHeight, TextLayout& out);
    static void Clip(float boxWidth, float boxHeight, TextLayout& out);

    FontStack fonts_;
    GlyphAtlas atlas_;
    ParagraphShaper shaper_;
    LineBreaker breaker_;
    // Kept between calls for their storage.
    MarkupText markup_;
    ShapedParagraph paragraph_;
    std::vector<LineSpan> spans_;
    std::vector<LineBox> lineBoxes_;
    std::vector<uint32_t> lineRuns_;
    std::vector<uint8_t> runLevels_;
    std::vector<int32_t> visualOrder_;
    size_t lineCount_ = 0;
    TextLayout measured_;
};

}  // namespace nw::text
