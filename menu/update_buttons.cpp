/*
 * Has the scene's manager re-apply its time mode at each enable, looking the manager up afresh and
 * reporting an error when none is found.
 */
#include "menu/update_buttons.h"

namespace nw {

void UpdateButtons::OnEnable() {
    buttonsManager = Scene::FindFirst<GetAllButtonsAndSliders>();
    if (GetAllButtonsAndSliders* m = buttonsManager.Get()) m->UpdateButtons();
    else ReportAuthoringError("buttonsManager", "found no GetAllButtonsAndSliders in the scene");
}

void UpdateButtons::Reflect(TypeBuilder<UpdateButtons>& t) { NW_FIELD(t, buttonsManager, FieldAccess::Runtime); }

}  // namespace nw
