// The text label (platform/ui.h).
#include "engine/ui/text_layout_cache.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

// make_unique needs the complete TextLayoutCache, which this file includes. A label starts with
// raycastTarget off, but the field is registered below, so it can be turned on.
Text::Text() : cache_(std::make_unique<TextLayoutCache>()) { raycastTarget = false; }
Text::~Text() = default;

void Text::Reflect(TypeBuilder<Text>& t) {
    NW_FIELD(t, text);
    NW_FIELD(t, color);
    NW_FIELD(t, fontSize);
    NW_FIELD(t, alignment);
    NW_FIELD(t, horizontalOverflow);
    NW_FIELD(t, verticalOverflow);
    NW_FIELD(t, lineSpacing);
    NW_FIELD(t, raycastTarget);
    t.Property<&Text::Lines>("lines");
    t.Property<&Text::LineCount>("lineCount");
    t.Property<&Text::MissingGlyphs>("missingGlyphs");
}

}  // namespace nw
