/*
 * Passes a Back request on to the first MenuStack found at the moment of the call, and reports an
 * error when there is none.
 */
#include "menu/menu_back.h"

#include "menu/menu_stack.h"

namespace nw {

void MenuBack::Back() {
    if (MenuStack* stack = Scene::FindFirst<MenuStack>()) stack->Back();
    else ReportAuthoringError("Back", "found no MenuStack in the scene");
}

void MenuBack::Reflect(TypeBuilder<MenuBack>& t) { NW_METHOD(t, Back); }

}  // namespace nw
