/*
 * Keeps one row's text in step with the input bindings. Relabel builds the text and remembers the
 * bindings version, language and scheme it was built from; Update compares those three with the
 * current ones and calls it again when one differs. Listen starts a wait held by Input, not by the
 * row, so Waiting asks Input whose turn it is. While that wait is this row's, Relabel writes the
 * waiting text instead of the inputs.
 */
#include "settings/rebind_control.h"

#include <algorithm>
#include <cstdio>

#include "platform/input.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {

// "#rrggbb" of a colour, for the label's markup.
std::string Hex(Color c) {
    // Clamping keeps each channel to two hex digits, and adding 0.5 rounds to nearest: 0.5 gives
    // 127.5 + 0.5 = 128, written 80.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Seven characters and the terminating null.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

}  // namespace

// A row with an empty binding never counts as waiting, even if Input also returns an empty name.
bool RebindControl::Waiting() const { return !binding.empty() && Input::ListeningBinding() == binding; }

void RebindControl::Listen() {
    if (!Input::ListenForBinding(binding)) {
        ReportAuthoringError("binding", "names no axis or button of the bindings: \"" + binding + "\"");
        return;
    }
    // Update does not compare the waiting state, so the waiting text has to be written here.
    Relabel();
}

// Nothing is relabelled here; Update rewrites the row once it sees a new bindings version.
void RebindControl::ResetToDefault() { Input::ResetBinding(binding); }

void RebindControl::OnEnable() { Relabel(); }

// A list closed while its row waits leaves no wait behind to swallow the next press.
void RebindControl::OnDisable() {
    // The check limits this to the row's own wait, so closing one row does not cancel another's.
    if (Waiting()) Input::StopListening();
}

void RebindControl::Update() {
    // Copied every frame, outside the change check below, because the label's colour can change
    // while the text stays the same.
    if (Text* t = txt.Get(); t && label.Get()) t->color = label.Get()->color;
    if (!shown_ || shownVersion_ != Input::BindingsVersion() || shownLanguage_ != prefkeys::ReadInt(prefkeys::kLanguage) ||
        shownScheme_ != prefkeys::ReadInt(prefkeys::kSchemeController)) {
        Relabel();
    }
}

void RebindControl::Relabel() {
    const BindingWords* w = words.Get();
    Text* t = txt.Get();
    // Returning before `shown_` is set means a row never yet labelled tries again, and reports
    // again, on each Update.
    if (!w || !t) {
        ReportAuthoringError(w ? "txt" : "words", w ? "needs the Text of the row's inputs" : "needs the list's BindingWords");
        return;
    }
    // Recorded before the waiting branch returns, so the waiting text also counts as shown and
    // Update does not rewrite it every frame.
    shown_ = true;
    shownVersion_ = Input::BindingsVersion();
    shownLanguage_ = prefkeys::ReadInt(prefkeys::kLanguage);
    shownScheme_ = prefkeys::ReadInt(prefkeys::kSchemeController);
    if (Waiting()) {
        t->text = w->Waiting(shownLanguage_);
        return;
    }
    const std::string mark = Hex(w->conflictColor);
    // Words one side's input; a conflict adds an exclamation mark as well as the colour, so the
    // mark does not rest on colour alone.
    auto side = [&](InputFamily f) {
        std::string word = w->Word(Input::GetBinding(binding, f), shownScheme_, shownLanguage_);
        if (!Input::BindingConflicts(binding, f)) return word;
        return "<color=" + mark + ">! " + word + "</color>";
    };
    std::string text = side(InputFamily::Keyboard);
    // Scheme 0 shows no pad prompts anywhere, so no pad side here either.
    if (shownScheme_ == 1 || shownScheme_ == 2) text += "   " + side(InputFamily::Gamepad);
    t->text = std::move(text);
}

void RebindControl::Reflect(TypeBuilder<RebindControl>& t) {
    NW_FIELD(t, binding);
    NW_FIELD(t, txt, Required("writes the row's inputs"));
    NW_FIELD(t, label);
    NW_FIELD(t, words, Required("names the inputs in the player's language"));
    NW_METHOD(t, Listen);
    NW_METHOD(t, ResetToDefault);
}

}  // namespace nw
