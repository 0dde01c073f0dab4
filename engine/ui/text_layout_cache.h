// What a label keeps of its last layout, so it is laid out again only when its text, its style or
// its box changed (engine side of Text's private state).
#pragma once

#include <string>

#include "engine/ui/text/text_layout.h"

namespace nw {

struct TextLayoutCache {
    // The last layout for drawing and its key.
    bool laid = false;
    std::string text;
    text::TextStyle style;
    float boxWidth = 0, boxHeight = 0;
    text::TextLayout layout;
    // The last preferred size asked for (canvas units) and its key.
    bool measured = false;
    std::string measuredText;
    text::TextStyle measuredStyle;
    float measuredMaxWidth = 0;
    Vec2 preferred;
};

}  // namespace nw
