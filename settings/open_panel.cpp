/*
 * Resolves a path to a scene object at the moment of the press and hands it to the first MenuStack
 * found, reporting an authoring error and opening nothing when either is absent.
 */
#include "settings/open_panel.h"

#include "menu/menu_stack.h"

namespace nw {

void OpenPanel::Open() {
    // An empty path skips the search and ends in the same error as a path that matches nothing.
    GameObject* target = panel.empty() ? nullptr : Scene::Find(panel);
    if (!target) {
        ReportAuthoringError("panel", "names no object of the scene: \"" + panel + "\"");
        return;
    }
    MenuStack* stack = Scene::FindFirst<MenuStack>();
    if (!stack) {
        ReportAuthoringError("Open", "found no MenuStack in the scene");
        return;
    }
    stack->Open(Ref<GameObject>(target));
}

void OpenPanel::Reflect(TypeBuilder<OpenPanel>& t) {
    NW_FIELD(t, panel);
    NW_METHOD(t, Open);
}

}  // namespace nw
