/*
 * Applies one caption's look to the line's UI parts and switches its object on or off. Show drives
 * the label, box and both marks from the same opacity, so they fade together; Hide deactivates the
 * object and resets the side.
 */
#include "audio/caption_line.h"

namespace nw {

namespace {

// Writes only a change: a caption on show is the same text frame after frame.
void SetText(Text& t, std::string_view text) {
    if (t.text != text) t.text.assign(text);
}

void ShowMark(Text* mark, std::string_view glyph, float opacity, float fontSize) {
    if (!mark) return;
    SetText(*mark, glyph);
    mark->fontSize = fontSize;
    // An empty glyph is made transparent as well, whatever the caption's opacity.
    mark->color.a = glyph.empty() ? 0 : opacity;
}

}  // namespace

void CaptionLine::Show(std::string_view text, CaptionSide where, float opacity, float fontSize, bool withBox) {
    // Without a label nothing else is touched, and the line stays as it was.
    Text* t = Require<&CaptionLine::label>();
    if (!t) return;
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    SetText(*t, text);
    t->fontSize = fontSize;
    t->color.a = opacity;
    // The box fades with the text: 0.6 at a caption opacity of 0.5 gives 0.3.
    if (Image* b = box.Get()) b->color.a = withBox ? boxOpacity * opacity : 0;
    side = where;
    const bool behind = where == CaptionSide::Behind;
    // A side that needs no mark gets an empty string, which clears the mark left by an earlier
    // caption.
    const std::string_view left = behind ? behindSign : (where == CaptionSide::Left ? leftSign : std::string_view{});
    const std::string_view right = behind ? behindSign : (where == CaptionSide::Right ? rightSign : std::string_view{});
    ShowMark(leftMark.Get(), left, opacity, fontSize);
    ShowMark(rightMark.Get(), right, opacity, fontSize);
}

void CaptionLine::Hide() {
    side = CaptionSide::Unplaced;
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void CaptionLine::Reflect(TypeBuilder<CaptionLine>& t) {
    NW_FIELD(t, box);
    NW_FIELD(t, label, Required("shows the caption's text"));
    NW_FIELD(t, leftMark);
    NW_FIELD(t, rightMark);
    NW_FIELD(t, leftSign);
    NW_FIELD(t, rightSign);
    NW_FIELD(t, behindSign);
    NW_FIELD(t, boxOpacity);
    NW_FIELD(t, side, FieldAccess::Runtime);
}

}  // namespace nw
