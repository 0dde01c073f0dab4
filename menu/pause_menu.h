// The match's pause menu: the "Pause" button (Escape, the pad's Start) or the touch pause button
// opens it and stops the game's time; it opens by itself when the window loses the focus and when
// the last gamepad goes while the pad path is in use. Resume (or cancel on the menu) closes it
// and lets time run again.
#pragma once

#include <string>

#include "match/pause_manager.h"
#include "menu/menu_stack.h"
#include "platform/reflect.h"

namespace nw {

class PauseMenu : public Component {
public:
    Ref<PauseManager> pauseManager;
    Ref<MenuStack> menus;
    Ref<GameObject> pausePanel;   // the panel with Resume, Settings and Quit to title
    std::string pauseButton = "Pause";
    std::string cancelButton = "Cancel";  // the same key as Pause may be; cancel then acts alone
    bool paused = false;

    void Open();
    void Resume();
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<PauseMenu>& t);

private:
    bool wasFocused_ = true;
    bool hadPads_ = false;
    // Set by Resume until the next Update: a press that closed the menu as cancel (the input step
    // comes before Update) does not open it again.
    bool justResumed_ = false;
};

}  // namespace nw
