// What the settings sliders share: each time the menu shows one, its control moves the slider to
// the stored value and labels it; each change of the slider stores the value at once (a whole
// number truncated toward zero for integer settings), relabels it and calls the setting's applier
// on the first one in the scene, when there is one.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "settings/translation.h"

namespace nw {

// Runs `Method` on the first `Applier` of the loaded scenes; skipped when there is none, so a
// control works in a scene without its applier (the next scene that has one applies the value).
template <class Applier, auto Method>
void CallFirstApplier() {
    if (Applier* a = Scene::FindFirst<Applier>()) (a->*Method)();
}

namespace settings_labels {

// The text of the step `value` equals exactly, or nullptr when it is no step (the label then
// keeps its previous text). With `names` holding an entry for the step, that entry's text in the
// stored language wins over the plain step text.
const std::string* StepText(float value, std::span<const std::string_view> steps,
                            const std::vector<Translation*>& names, std::string& scratch);
// A number in its shortest usual form: 2, 1.5, 60.
std::string Number(float value);
// value x 100, rounded half to even, then "%": 0.125 shows 12%, 0.375 38%.
std::string Percent(float value);
// Sets `txt` to `text` when both are there; one authoring line otherwise.
void Set(Component& owner, const Ref<Text>& txt, const std::string& text);
// Sets the step label of `value` (see StepText).
void SetStep(Component& owner, const Ref<Text>& txt, float value, std::span<const std::string_view> steps,
             const std::vector<Translation*>& names);

}  // namespace settings_labels

// The slider on the control's own object, taken each time the control is enabled.
Slider* TakeOwnSlider(Component& owner, Ref<Slider>& slid);

}  // namespace nw
