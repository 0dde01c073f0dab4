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
#include "settings/preference_keys.h"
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

// A slider over one int key whose stored value is a step index, labelled with that step's text.
// Each control registers the fields it has and names its own method, which calls Save and then
// its applier, when it has one.
class StepSliderControl : public Component {
public:
    Ref<Slider> slid;
    std::string key;
    Ref<Text> txt;
    std::vector<Translation*> stepNames;  // the steps' words in every language, by step

    void OnEnable() override;

protected:
    StepSliderControl(prefkeys::IntPrefKey stored, std::span<const std::string_view> steps)
        : key(stored.key), defaultValue_(stored.defaultValue), steps_(steps) {}
    // Stores the slider's step and relabels; false, with one authoring line, without a slider.
    bool Save();
    void Label();
    int labelLanguage_ = -1;  // the language the label was written in

private:
    int defaultValue_;
    std::span<const std::string_view> steps_;
};

// A step slider whose steps are words: a language change while the menu is open relabels it.
class WordStepSliderControl : public StepSliderControl {
public:
    void Update() override;

protected:
    using StepSliderControl::StepSliderControl;
};

// A slider over one float key, labelled with `format` of the value.
class FloatSliderControl : public Component {
public:
    Ref<Slider> slid;
    std::string key;
    Ref<Text> txt;

    void OnEnable() override;

protected:
    FloatSliderControl(prefkeys::FloatPrefKey stored, std::string (*format)(float))
        : key(stored.key), defaultValue_(stored.defaultValue), format_(format) {}
    // Stores the slider's value and relabels; false, with one authoring line, without a slider.
    bool Save();

private:
    void Label();
    float defaultValue_;
    std::string (*format_)(float);
};

}  // namespace nw
