// The menu panels of a scene, one shown at a time: Open hides the panel on top and shows another,
// remembering which widget was selected; Back closes the top panel and shows the one below with
// its selection restored. `basePanel` (the title's main menu) is never closed; with none, closing
// the last panel runs `onAllClosed` (the pause menu resumes the match). While a full-screen advert
// covers the screen the menus hold their selection back, so no submit reaches a button beneath.
#pragma once

#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class MenuStack : public Component {
public:
    Ref<GameObject> basePanel;
    UiEvent onAllClosed;

    void Open(const Ref<GameObject>& panel);
    void Back();
    // Hides every open panel at once (the base stays) without running onAllClosed.
    void CloseAll();
    int Depth() const { return static_cast<int>(open_.size()); }
    void Update() override;
    static void Reflect(TypeBuilder<MenuStack>& t);

private:
    struct Entry {
        Ref<GameObject> panel;
        Ref<GameObject> selectedBefore;  // restored when the panel closes
    };
    std::vector<Entry> open_;
    Ref<GameObject> held_;  // the selection an advert took away
    bool covered_ = false;
};

}  // namespace nw
