/*
 * Registers the menu's component types, each under a string equal to its class name.
 * SelectionHighlight has no entry because it is abstract; its two concrete selectors are
 * registered instead and list the inherited fields in their own Reflect.
 */
#include "menu/menu_types.h"

#include "menu/auto_scroller.h"
#include "menu/button_selector.h"
#include "menu/fade_in.h"
#include "menu/get_all_buttons_and_sliders.h"
#include "menu/menu_back.h"
#include "menu/menu_stack.h"
#include "menu/pause_menu.h"
#include "menu/slider_selector.h"
#include "menu/sound_ui.h"
#include "menu/update_buttons.h"

namespace nw {

void RegisterMenuTypes(TypeRegistry& r) {
    // The string is separate from the C++ name, so renaming the class alone leaves the registered
    // name as it was.
    r.RegisterComponent<ButtonSelector>("ButtonSelector");
    r.RegisterComponent<SliderSelector>("SliderSelector");
    r.RegisterComponent<GetAllButtonsAndSliders>("GetAllButtonsAndSliders");
    r.RegisterComponent<UpdateButtons>("UpdateButtons");
    r.RegisterComponent<SoundUi>("SoundUi");
    r.RegisterComponent<AutoScroller>("AutoScroller");
    r.RegisterComponent<FadeIn>("FadeIn");
    r.RegisterComponent<MenuStack>("MenuStack");
    r.RegisterComponent<MenuBack>("MenuBack");
    r.RegisterComponent<PauseMenu>("PauseMenu");
}

}  // namespace nw
