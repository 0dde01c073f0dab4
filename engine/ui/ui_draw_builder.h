// Turns the laid-out canvases into the draw list: images (plain, sprites, nine-sliced panels),
// raw images and the glyphs of labels, back to front, batched by texture and clip rectangle, with
// quads outside their clip rectangle left out.
#pragma once

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_text.h"

namespace nw {

// Call right after `layout` ran: its nodes' objects are read directly.
void BuildDrawList(const UiLayout& layout, UiText& text, UiDrawList& out);

}  // namespace nw
