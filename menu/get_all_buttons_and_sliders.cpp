/*
 * Gathers the scene's button and slider selectors and writes one time mode into all those found.
 * It is a single pass, so a selector that appears later keeps its own setting until UpdateButtons
 * is called again.
 */
#include "menu/get_all_buttons_and_sliders.h"

namespace nw {

namespace {
template <class T>
void Collect(std::vector<Ref<T>>& into) {
    std::vector<T*> found;
    Scene::FindAll(found);
    // Assign replaces the previous contents, so repeated calls neither pile up duplicates nor keep
    // selectors that are no longer found.
    into.assign(found.begin(), found.end());
}
}  // namespace

void GetAllButtonsAndSliders::UpdateButtons() {
    Collect(myButtons);
    Collect(mySldiers);
    const bool delta = timeMode == TimeModes::DeltaTime;
    for (const Ref<ButtonSelector>& b : myButtons) {
        if (ButtonSelector* s = b.Get()) s->useDeltaTime = delta;
    }
    for (const Ref<SliderSelector>& b : mySldiers) {
        if (SliderSelector* s = b.Get()) s->useDeltaTime = delta;
    }
}

void GetAllButtonsAndSliders::Reflect(TypeBuilder<GetAllButtonsAndSliders>& t) {
    NW_FIELD(t, timeMode);
    NW_FIELD(t, myButtons, FieldAccess::Runtime);
    NW_FIELD(t, mySldiers, FieldAccess::Runtime);
    NW_METHOD(t, UpdateButtons);
}

}  // namespace nw
