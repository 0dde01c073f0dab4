/*
 * Runs a stack of menu panels in which basePanel acts as the bottom without ever being pushed.
 * Open and Back work on the top entry and carry the selection along with it; CloseAll empties the
 * stack in one go. Update separately takes the selection away while a full-screen advert shows and
 * gives it back afterwards.
 */
#include "menu/menu_stack.h"

#include "platform/ads.h"

namespace nw {

void MenuStack::Open(const Ref<GameObject>& panel) {
    GameObject* next = panel.Get();
    if (!next) {
        ReportAuthoringError("Open", "was asked to open a panel that is not there");
        return;
    }
    GameObject* top = open_.empty() ? basePanel.Get() : open_.back().panel.Get();
    // Opening the panel already on top is ignored; a second entry for it would make Back hide and
    // show the same panel.
    if (top == next) return;
    // The selection is recorded before the old panel is hidden and the selection cleared, as Back
    // needs the earlier value.
    open_.push_back({panel, EventSystem::CurrentSelectedGameObject()});
    if (top) top->SetActive(false);
    // The panel's first widget takes the selection as it is shown (its selector's isFirstButton).
    EventSystem::SetSelectedGameObject(nullptr);
    next->SetActive(true);
}

void MenuStack::Back() {
    if (open_.empty()) return;
    // Copied, because pop_back destroys the entry while its panel and saved selection are still
    // needed below.
    const Entry closing = open_.back();
    open_.pop_back();
    if (GameObject* p = closing.panel.Get()) p->SetActive(false);
    GameObject* below = open_.empty() ? basePanel.Get() : open_.back().panel.Get();
    if (below) below->SetActive(true);
    // Restored only after the panel below is active again, so the widget's panel is showing when
    // it is selected.
    EventSystem::SetSelectedGameObject(closing.selectedBefore.Get());
    if (open_.empty() && !basePanel) onAllClosed.Invoke();
}

void MenuStack::CloseAll() {
    for (const Entry& e : open_) {
        if (GameObject* p = e.panel.Get()) p->SetActive(false);
    }
    open_.clear();
    EventSystem::SetSelectedGameObject(nullptr);
    if (GameObject* base = basePanel.Get()) base->SetActive(true);
}

void MenuStack::Update() {
    const bool covered = MobileAds::IsFullScreenAdShowing();
    if (covered) {
        // Checked on every covered frame, so a selection made while the advert is up is taken away
        // too and becomes the one held.
        if (GameObject* selected = EventSystem::CurrentSelectedGameObject()) {
            held_ = selected;
            EventSystem::SetSelectedGameObject(nullptr);
        }
    } else if (covered_ && !EventSystem::CurrentSelectedGameObject()) {
        EventSystem::SetSelectedGameObject(held_.Get());
    }
    covered_ = covered;
}

void MenuStack::Reflect(TypeBuilder<MenuStack>& t) {
    NW_FIELD(t, basePanel);
    NW_FIELD(t, onAllClosed);
    NW_METHOD(t, Open);
    NW_METHOD(t, Back);
    NW_METHOD(t, CloseAll);
}

}  // namespace nw
