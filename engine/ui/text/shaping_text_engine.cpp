#include "engine/ui/text/shaping_text_engine.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nw::text {
namespace {

bool IsParagraphBreak(char16_t u) {
    return u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Sizes a label may ask that still make sense; anything else (0, negative, NaN) reads as the
// nearest of them.
constexpr float kSmallestPixelSize = 1, kLargestPixelSize = 4096;

}  // namespace

std::unique_ptr<TextEngine> TextEngine::Create(std::vector<std::string>& problems) {
    return Create("/usr/share/fonts", problems);
}

std::unique_ptr<TextEngine> TextEngine::Create(std::string_view fontRoot, std::vector<std::string>& problems) {
    return std::make_unique<ShapingTextEngine>(fontRoot, problems);
}

ShapingTextEngine::ShapingTextEngine(std::string_view fontRoot, std::vector<std::string>& problems)
    : fonts_(fontRoot, problems) {}

void ShapingTextEngine::Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                               TextLayout& out) {
    Run(text, style, boxWidth, boxHeight, true, out);
}

Vec2 ShapingTextEngine::PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) {
    Run(text, style, maxWidth, 0, false, measured_);
    return {measured_.width, measured_.height};
}

ShapingTextEngine::Metrics ShapingTextEngine::MetricsFor(const TextStyle& style) const {
    Metrics metrics{};
    metrics.pixelSize = style.pixelSize >= kSmallestPixelSize ? std::min(style.pixelSize, kLargestPixelSize) : kSmallestPixelSize;
    // Laid out at the size glyphs are rasterised at (a quarter pixel away at most), so every
    // glyph is drawn one texel to a pixel.
    if (metrics.pixelSize <= GlyphAtlas::kLargestRaster) metrics.pixelSize = GlyphAtlas::RasterSize(metrics.pixelSize);
    if (const int primary = fonts_.Primary(); primary >= 0) {
        const FontFace& face = fonts_.Face(primary);
        const float scale = metrics.pixelSize / face.Upem();
        metrics.ascent = face.Ascender() * scale;
        metrics.lineHeight = face.LineHeight() * scale;
    } else {
        metrics.ascent = metrics.pixelSize * 0.9f;
        metrics.lineHeight = metrics.pixelSize * 1.2f;
    }
    const float spacing = std::isfinite(style.lineSpacing) ? std::max(style.lineSpacing, 0.0f) : 1.0f;
    metrics.lineAdvance = metrics.lineHeight * spacing;
    return metrics;
}

void ShapingTextEngine::Run(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight, bool draw,
                            TextLayout& out) {
    // Not out.Clear(): the line strings keep their storage and are written over.
    out.glyphs.clear();
    out.width = out.height = 0;
    out.missingGlyphs = 0;
    lineCount_ = 0;
    lineBoxes_.clear();
    ParseMarkup(text, style.color, markup_);
    const Metrics metrics = MetricsFor(style);
    const float maxWidth =
        style.wrap == Wrap::Wrap && boxWidth > 0 ? boxWidth : std::numeric_limits<float>::infinity();
    const auto length = int32_t(markup_.units.size());
    if (length > 0) {
        for (int32_t i = 0, start = 0; i <= length; ++i) {
            if (i < length && !IsParagraphBreak(markup_.units[size_t(i)])) continue;
            LayParagraph(start, i, metrics, maxWidth, style.rightToLeft, draw, out);
            if (i + 1 < length && markup_.units[size_t(i)] == '\r' && markup_.units[size_t(i) + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    out.lines.resize(lineCount_);
    out.height = lineCount_ ? metrics.lineHeight + float(lineCount_ - 1) * metrics.lineAdvance : 0;
    Align(style, boxWidth, boxHeight, out);
    if (style.clip) Clip(boxWidth, boxHeight, out);
}

void ShapingTextEngine::LayParagraph(int32_t start, int32_t end, const Metrics& metrics, float maxWidth,
                                     bool rightToLeft, bool draw, TextLayout& out) {
    const char16_t* units = markup_.units.data() + start;
    shaper_.Shape(units, end - start, fonts_, metrics.pixelSize, rightToLeft, paragraph_);
    out.missingGlyphs += paragraph_.missing;
    breaker_.Break(units, end - start, paragraph_.advanceBefore, maxWidth, spans_);
    for (const LineSpan& span : spans_) PlaceLine(start, span, metrics, draw, out);
}

// The line's runs in visual order (the bidi reordering of their levels), each run's glyphs as
// HarfBuzz ordered them, those of characters outside the line left out.
void ShapingTextEngine::PlaceLine(int32_t paragraphStart, const LineSpan& span, const Metrics& metrics, bool draw,
                                  TextLayout& out) {
    const float baseline = std::round(metrics.ascent + float(lineCount_) * metrics.lineAdvance);
    lineRuns_.clear();
    runLevels_.clear();
    for (uint32_t r = 0; r < paragraph_.runs.size(); ++r) {
        const ShapedRun& run = paragraph_.runs[r];
        if (run.start >= span.end || run.end <= span.start) continue;
        lineRuns_.push_back(r);
        runLevels_.push_back(run.level);
    }
    visualOrder_.resize(lineRuns_.size());
    if (!lineRuns_.empty()) ubidi_reorderVisual(runLevels_.data(), int32_t(runLevels_.size()), visualOrder_.data());
    const auto firstGlyph = uint32_t(out.glyphs.size());
    float pen = 0;
    for (const int32_t logical : visualOrder_) {
        const ShapedRun& run = paragraph_.runs[lineRuns_[size_t(logical)]];
        for (uint32_t g = run.firstGlyph; g < run.glyphEnd; ++g) {
            const ShapedGlyph& glyph = paragraph_.glyphs[g];
            if (glyph.cluster < span.start || glyph.cluster >= span.end) continue;
            if (draw) {
                const Color colour = markup_.colours[size_t(paragraphStart + glyph.cluster)];
                PlaceGlyph(glyph, run.face, pen, baseline, colour, metrics, out);
            }
            pen += glyph.advance;
        }
    }
    lineBoxes_.push_back(LineBox{firstGlyph, uint32_t(out.glyphs.size()), pen});
    out.width = std::max(out.width, pen);
    SetLineText(paragraphStart + span.start, paragraphStart + span.end, out);
    ++lineCount_;
}

void ShapingTextEngine::PlaceGlyph(const ShapedGlyph& glyph, int face, float penX, float baseline, Color colour,
                                   const Metrics& metrics, TextLayout& out) {
    if (face < 0) return;
    const AtlasGlyph& where = atlas_.Find(fonts_.Face(face), face, glyph.glyph, metrics.pixelSize);
    if (where.Empty()) return;
    // Whole pixels for the pen and the baseline keep the coverage texel-aligned, so glyphs are
    // as sharp on screen as they were rasterised.
    const float scale = metrics.pixelSize / GlyphAtlas::RasterSize(metrics.pixelSize);
    const float originX = std::round(penX + glyph.xOffset), originY = baseline - std::round(glyph.yOffset);
    const AtlasPage& page = atlas_.Pages()[where.page];
    PlacedGlyph placed{};
    placed.x0 = originX + float(where.left) * scale;
    placed.y0 = originY - float(where.top) * scale;
    placed.x1 = placed.x0 + float(where.width) * scale;
    placed.y1 = placed.y0 + float(where.height) * scale;
    placed.u0 = float(where.x) / float(page.width);
    placed.v0 = float(where.y) / float(page.height);
    placed.u1 = float(where.x + where.width) / float(page.width);
    placed.v1 = float(where.y + where.height) / float(page.height);
    placed.page = where.page;
    placed.color = colour;
    out.glyphs.push_back(placed);
}

void ShapingTextEngine::SetLineText(int32_t start, int32_t end, TextLayout& out) {
    const uint32_t from = markup_.byteOf[size_t(start)], count = markup_.byteOf[size_t(end)] - from;
    if (lineCount_ < out.lines.size())
        out.lines[lineCount_].assign(markup_.utf8, from, count);  // keeps the string's storage
    else
        out.lines.emplace_back(markup_.utf8, from, count);
}

// Lines move within the box (within the widest line when the box has no width); Left is the
// start of the interface's direction, whatever each paragraph's own: a number in a right-to-left
// row sits at the row's end like its words. Offsets are whole pixels.
void ShapingTextEngine::Align(const TextStyle& style, float boxWidth, float boxHeight, TextLayout& out) {
    const float available = boxWidth > 0 ? boxWidth : out.width;
    float dy = 0;
    if (boxHeight > 0 && style.vertical == VerticalAlign::Middle) dy = std::round((boxHeight - out.height) / 2);
    if (boxHeight > 0 && style.vertical == VerticalAlign::Bottom) dy = std::round(boxHeight - out.height);
    HorizontalAlign align = style.horizontal;
    if (style.rightToLeft && align != HorizontalAlign::Center)
        align = align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
    for (const LineBox& line : lineBoxes_) {
        float dx = 0;
        if (align == HorizontalAlign::Center) dx = std::round((available - line.width) / 2);
        if (align == HorizontalAlign::Right) dx = std::round(available - line.width);
        if (dx == 0 && dy == 0) continue;
        for (uint32_t g = line.firstGlyph; g < line.glyphEnd; ++g) {
            PlacedGlyph& glyph = out.glyphs[g];
            glyph.x0 += dx;
            glyph.x1 += dx;
            glyph.y0 += dy;
            glyph.y1 += dy;
        }
    }
}

// Glyphs wholly outside the box go; those across its edge are cut there, their texture
// rectangle with them. A box side of 0 or less does not clip.
void ShapingTextEngine::Clip(float boxWidth, float boxHeight, TextLayout& out) {
    const float inf = std::numeric_limits<float>::infinity();
    const float right = boxWidth > 0 ? boxWidth : inf, bottom = boxHeight > 0 ? boxHeight : inf;
    size_t kept = 0;
    for (const PlacedGlyph& original : out.glyphs) {
        if (original.x1 <= 0 || original.x0 >= right || original.y1 <= 0 || original.y0 >= bottom) continue;
        PlacedGlyph glyph = original;
        const float du = (original.u1 - original.u0) / (original.x1 - original.x0);
        const float dv = (original.v1 - original.v0) / (original.y1 - original.y0);
        if (glyph.x0 < 0) glyph.u0 -= original.x0 * du, glyph.x0 = 0;
        if (glyph.x1 > right) glyph.u1 -= (original.x1 - right) * du, glyph.x1 = right;
        if (glyph.y0 < 0) glyph.v0 -= original.y0 * dv, glyph.y0 = 0;
        if (glyph.y1 > bottom) glyph.v1 -= (original.y1 - bottom) * dv, glyph.y1 = bottom;
        out.glyphs[kept++] = glyph;
    }
    out.glyphs.erase(out.glyphs.begin() + ptrdiff_t(kept), out.glyphs.end());
}

}  // namespace nw::text
