// One line of the captions on the HUD: a box behind a text, with a mark at the box's left or right
// edge for a sound on that side, and at both for one behind. The marks are labels of their own
// rather than characters of the text, so they stay on their side of the screen whichever way the
// language reads.
#pragma once

#include <string>
#include <string_view>

#include "audio/caption_side.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class CaptionLine : public Component {
public:
    Ref<Image> box;
    Ref<Text> label;
    Ref<Text> leftMark;
    Ref<Text> rightMark;
    std::string leftSign{"\u25C0"};    // at the box's left edge for a sound on the left
    std::string rightSign{"\u25B6"};   // at its right edge for one on the right
    std::string behindSign{"\u25BC"};  // at both edges for one behind
    float boxOpacity = 0.6f;            // the dim box at full caption opacity, 0..1
    CaptionSide side = CaptionSide::Unplaced;  // the side on show

    // Shows `text` at `opacity` (0..1) and `fontSize` (canvas units), the box only when asked.
    void Show(std::string_view text, CaptionSide where, float opacity, float fontSize, bool withBox);
    void Hide();
    static void Reflect(TypeBuilder<CaptionLine>& t);
};

}  // namespace nw
