#include "menu/pause_menu.h"

#include "platform/application.h"
#include "platform/input.h"

namespace nw {

void PauseMenu::Start() {
    wasFocused_ = Application::IsFocused();
    hadPads_ = !Input::GetJoystickNames().empty();
}

void PauseMenu::Update() {
    const bool focused = Application::IsFocused();
    const bool pads = !Input::GetJoystickNames().empty();
    const bool lostFocus = wasFocused_ && !focused;
    const bool lostLastPad = hadPads_ && !pads;
    wasFocused_ = focused;
    hadPads_ = pads;
    const bool pressed = Input::GetButtonDown(pauseButton);
    const bool resumed = justResumed_;
    justResumed_ = false;
    if (!paused) {
        if ((pressed && !resumed) || lostFocus || lostLastPad) Open();
        return;
    }
    // While open, a key that is both Pause and Cancel goes to the menu as cancel (back one panel
    // or resume); only a Pause of its own (the pad's Start) resumes from here.
    if (pressed && !Input::GetButtonDown(cancelButton)) Resume();
}

void PauseMenu::Open() {
    if (paused) return;
    MenuStack* stack = Require<&PauseMenu::menus>();
    GameObject* panel = Require<&PauseMenu::pausePanel>();
    if (!stack || !panel) return;
    paused = true;
    if (PauseManager* p = Require<&PauseMenu::pauseManager>()) p->Pause();
    stack->Open(pausePanel);
}

void PauseMenu::Resume() {
    if (!paused) return;
    paused = false;
    justResumed_ = true;
    if (MenuStack* stack = menus.Get()) stack->CloseAll();
    if (PauseManager* p = pauseManager.Get()) p->Unpause();
}

void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
    NW_FIELD(t, pauseManager, Required("pauses and resumes through it"));
    NW_FIELD(t, menus, Required("shows the pause panel through it"));
    NW_FIELD(t, pausePanel, Required("needs the panel to show"));
    NW_FIELD(t, pauseButton);
    NW_FIELD(t, cancelButton);
    NW_FIELD(t, paused, FieldAccess::Runtime);
    NW_METHOD(t, Open);
    NW_METHOD(t, Resume);
}

}  // namespace nw
