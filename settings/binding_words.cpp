/*
 * Turns bindings into words for the player. Expand scans a text for names in braces, asks Input
 * for the binding behind each and passes it to Word. Word picks by kind: a key's label, a
 * translated mouse or wheel word, or, through PadWord, an entry of the pad table. Text looks up
 * the translations and has a built-in fallback for each, so a missing entry still gives a word.
 * Scheme and language come in with each call; nothing is remembered between calls.
 */
#include "settings/binding_words.h"

#include <array>
#include <utility>

namespace nw {

namespace {

struct PadName {
    std::string_view word;  // SDL's name
    std::string_view xbx;
    std::string_view ps;
};

// The array size has to grow with each added row; a row beyond it does not compile.
constexpr std::array<PadName, 27> kPadNames{{
    {"a", "A", "Cross"},
    {"b", "B", "Circle"},
    {"x", "X", "Square"},
    {"y", "Y", "Triangle"},
    {"back", "View", "Share"},
    {"guide", "Xbox", "PS"},
    {"start", "Menu", "Options"},
    {"leftstick", "LS", "L3"},
    {"rightstick", "RS", "R3"},
    {"leftshoulder", "LB", "L1"},
    {"rightshoulder", "RB", "R1"},
    {"dpup", "D-pad up", "D-pad up"},
    {"dpdown", "D-pad down", "D-pad down"},
    {"dpleft", "D-pad left", "D-pad left"},
    {"dpright", "D-pad right", "D-pad right"},
    {"misc1", "Share", "Mute"},
    {"paddle1", "P1", "P1"},
    {"paddle2", "P2", "P2"},
    {"paddle3", "P3", "P3"},
    {"paddle4", "P4", "P4"},
    {"touchpad", "Touchpad", "Touchpad"},
    {"leftx", "Left stick X", "Left stick X"},
    {"lefty", "Left stick Y", "Left stick Y"},
    {"rightx", "Right stick X", "Right stick X"},
    {"righty", "Right stick Y", "Right stick Y"},
    {"lefttrigger", "LT", "L2"},
    {"righttrigger", "RT", "R2"},
}};

}  // namespace

std::string BindingWords::PadWord(std::string_view word, int scheme) {
    // A stick bound turned round is the same stick to the player.
    if (!word.empty() && word.front() == '-') word.remove_prefix(1);
    for (const PadName& p : kPadNames) {
        // Scheme 2 takes the PS column and every other value the XBX one: "-leftshoulder" in
        // scheme 0 gives "LB".
        if (p.word == word) return std::string(scheme == 2 ? p.ps : p.xbx);
    }
    return std::string(word);
}

std::string BindingWords::Text(const Translation* t, int language, const char* fallback) const {
    // A null entry, a negative language and one past the end all give the fallback: with two
    // texts, language 2 is already past the end.
    if (t && language >= 0 && static_cast<size_t>(language) < t->texts.size()) return t->texts[static_cast<size_t>(language)];
    return fallback;
}

std::string BindingWords::Waiting(int language) const { return Text(waiting, language, "..."); }

std::string BindingWords::Expand(std::string_view text, int scheme, int language, std::string* unknown) const {
    constexpr std::string_view kPad = ":pad";
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // With no opening brace left, or one that is never closed, the scan stops and the rest is
        // copied unchanged after the loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        // In "Hold {Run:pad}" `open` is 5 and `close` 13, so the name is "Run:pad"; the suffix
        // then selects the pad side and is cut off, leaving "Run".
        std::string_view name = text.substr(open + 1, close - open - 1);
        const bool pad = name.ends_with(kPad);
        if (pad) name.remove_suffix(kPad.size());
        const BindingName bound = Input::GetBinding(name, pad ? InputFamily::Gamepad : InputFamily::Keyboard);
        // A binding that exists but has nothing on this side is also None. The second test tells
        // it from an unknown name, so it is written "--" and not reported.
        if (bound.kind == BoundKind::None && !Input::BindingExists(name)) {
            out.append(text.substr(open, close - open + 1));
            // Adds to what the caller's string already holds: Run and then Jump make "Run",
            // "Jump".
            if (unknown) *unknown += (unknown->empty() ? "\"" : ", \"") + std::string(name) + "\"";
        } else {
            out += Word(bound, pad && scheme != 2 ? 1 : scheme, language);
        }
        at = close + 1;
    }
    // `at` equals the size when a closing brace ends the text, which gives an empty tail; substr
    // would throw for a start beyond the end.
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::string BindingWords::Word(const BindingName& name, int scheme, int language) const {
    const std::string_view w = name.word;
    switch (name.kind) {
    case BoundKind::None: return "--";
    case BoundKind::Key: return name.label.empty() ? name.word : name.label;
    case BoundKind::MouseButton:
        // Any button other than left and right gets the middle button's word.
        return w == "left" ? Text(mouseLeft, language, "Mouse left")
             : w == "right" ? Text(mouseRight, language, "Mouse right")
                            : Text(mouseMiddle, language, "Mouse middle");
    case BoundKind::Wheel: return w == "down" ? Text(wheelDown, language, "Wheel down") : Text(wheelUp, language, "Wheel up");
    case BoundKind::MouseMotion:
        // The last letter tells the axis: a word ending in y is the vertical one, any other counts
        // as horizontal.
        return w.ends_with('y') ? Text(mouseY, language, "Mouse Y") : Text(mouseX, language, "Mouse X");
    case BoundKind::PadButton:
    case BoundKind::PadAxis: return PadWord(w, scheme);
    }
    return name.word;
}

void BindingWords::Reflect(TypeBuilder<BindingWords>& t) {
    NW_FIELD(t, waiting);
    NW_FIELD(t, mouseLeft);
    NW_FIELD(t, mouseRight);
    NW_FIELD(t, mouseMiddle);
    NW_FIELD(t, wheelUp);
    NW_FIELD(t, wheelDown);
    NW_FIELD(t, mouseX);
    NW_FIELD(t, mouseY);
    NW_FIELD(t, conflictColor);
}

}  // namespace nw
