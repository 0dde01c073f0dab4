/*
 * Asks Input on each Update whether a binding is being listened for and swaps the two hint lists
 * when the answer changes.
 */
#include "settings/binding_wait_hints.h"

#include "platform/input.h"

namespace nw {

void BindingWaitHints::OnEnable() {
    shown_ = -1;
    Show(!Input::ListeningBinding().empty());
}

void BindingWaitHints::Update() {
    const bool wait = !Input::ListeningBinding().empty();
    // A bool casts to 0 or 1, so a `shown_` of -1 matches neither and forces a Show.
    if (shown_ != static_cast<int>(wait)) Show(wait);
}

void BindingWaitHints::Show(bool wait) {
    shown_ = static_cast<int>(wait);
    for (auto& h : usual)
        if (h) h->SetActive(!wait);
    for (auto& h : waiting)
        if (h) h->SetActive(wait);
}

void BindingWaitHints::Reflect(TypeBuilder<BindingWaitHints>& t) {
    NW_FIELD(t, usual);
    NW_FIELD(t, waiting);
}

}  // namespace nw
