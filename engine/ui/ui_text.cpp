/*
 * Turns a label's fields into a text style and asks the text engine for its glyphs or its
 * preferred size. Both answers are kept in the label's own cache, each with the inputs it came
 * from, so drawing and measuring do not push each other out. The engine is made at the first
 * request.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/text_layout_cache.h"

namespace nw {

namespace {
// Anchors count along rows of three: the remainder gives the column, the quotient the row. Value 5
// is column 2 and row 1, so right and middle.
text::HorizontalAlign HorizontalOf(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
    case 0: return text::HorizontalAlign::Left;
    case 1: return text::HorizontalAlign::Center;
    default: return text::HorizontalAlign::Right;
    }
}
text::VerticalAlign VerticalOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
    case 0: return text::VerticalAlign::Top;
    case 1: return text::VerticalAlign::Middle;
    default: return text::VerticalAlign::Bottom;
    }
}
}  // namespace

UiText::UiText(Log& log)
    : log_(log), factory_([](std::vector<std::string>& problems) { return text::TextEngine::Create(problems); }) {}

void UiText::SetEngine(std::unique_ptr<text::TextEngine> engine) {
    engine_ = std::move(engine);
    // Counts as tried even for nullptr, so Engine() does not call the factory behind the caller's
    // back.
    tried_ = true;
}

text::TextEngine* UiText::Engine() {
    if (!tried_ && factory_) {
        // Marked before the attempt: a factory that returns nothing is not run again for each
        // label.
        tried_ = true;
        std::vector<std::string> problems;
        engine_ = factory_(problems);
        for (const std::string& p : problems) log_.Write(Log::Level::Warning, "text: " + p);
    }
    return engine_.get();
}

text::TextStyle UiText::StyleOf(const Text& label, float pixelsPerUnit) const {
    text::TextStyle s;
    s.pixelSize = label.fontSize * pixelsPerUnit;
    s.color = label.color;
    s.horizontal = HorizontalOf(label.alignment);
    s.vertical = VerticalOf(label.alignment);
    s.wrap = label.horizontalOverflow == HorizontalWrapMode::Wrap ? text::Wrap::Wrap : text::Wrap::Overflow;
    s.clip = label.verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = label.lineSpacing;
    s.rightToLeft = rightToLeft_;
    return s;
}

const text::TextLayout* UiText::Lay(Text& label, Vec2 boxPixels, float pixelsPerUnit) {
    text::TextEngine* engine = Engine();
    if (!engine) return nullptr;
    TextLayoutCache& c = *label.cache_;
    const text::TextStyle style = StyleOf(label, pixelsPerUnit);
    // Unchanged labels cost a comparison: no shaping and no allocation.
    if (c.laid && c.text == label.text && c.style == style && c.boxWidth == boxPixels.x && c.boxHeight == boxPixels.y) {
        return &c.layout;
    }
    // The key holds all that the layout depends on; a new input to Layout must join both this and
    // the comparison above.
    c.laid = true;
    c.text = label.text;
    c.style = style;
    c.boxWidth = boxPixels.x;
    c.boxHeight = boxPixels.y;
    // The box's width also for a label that runs on: its lines still align to the box's sides.
    engine->Layout(label.text, style, boxPixels.x, boxPixels.y, c.layout);
    label.lines_ = c.layout.lines;
    label.missingGlyphs_ = c.layout.missingGlyphs;
    return &c.layout;
}

Vec2 UiText::Preferred(Text& label, float maxWidth) {
    text::TextEngine* engine = Engine();
    if (!engine) return {};
    TextLayoutCache& c = *label.cache_;
    // Measured at one pixel per unit, so the result is in canvas units whatever the window's
    // scale.
    const text::TextStyle style = StyleOf(label, 1);
    if (c.measured && c.measuredText == label.text && c.measuredStyle == style && c.measuredMaxWidth == maxWidth) {
        return c.preferred;
    }
    c.measured = true;
    c.measuredText = label.text;
    c.measuredStyle = style;
    c.measuredMaxWidth = maxWidth;
    // A label that does not wrap is measured at width 0, which means unwrapped.
    c.preferred = engine->PreferredSize(label.text, style, style.wrap == text::Wrap::Wrap ? maxWidth : 0);
    return c.preferred;
}

}  // namespace nw
