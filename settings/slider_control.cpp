/*
 * Holds the load, save and label steps that the settings sliders share. OnEnable finds the slider
 * and fills it from the store; Save and Label then reuse that reference, so the control must have
 * been enabled first. Save writes the store before relabelling and returns whether it stored,
 * which lets a derived control call its applier only on success.
 */
#include "settings/slider_control.h"

#include <charconv>
#include <cmath>

#include "platform/prefs.h"
#include "platform/value.h"
#include "settings/preference_keys.h"

namespace nw {

namespace settings_labels {

// The result points into a Translation's texts or into `scratch`, so it is good only while both
// stay unchanged.
const std::string* StepText(float value, std::span<const std::string_view> steps,
                            const std::vector<Translation*>& names, std::string& scratch) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // Exact comparison is enough, as small whole numbers have exact floats: 2 finds step 2,
        // and 1.5 finds none.
        if (value != static_cast<float>(i)) continue;
        if (i < names.size() && names[i]) {
            const int language = prefkeys::ReadInt(prefkeys::kLanguage);
            const auto& texts = names[i]->texts;
            // A language without a text in the entry falls back to the plain step text.
            if (language >= 0 && static_cast<size_t>(language) < texts.size()) {
                return &texts[static_cast<size_t>(language)];
            }
        }
        scratch.assign(steps[i]);
        return &scratch;
    }
    return nullptr;
}

std::string Number(float value) {
    // The float's own shortest form, so a slider at 0.1 shows 0.1 and not its double widening.
    char digits[32];
    // to_chars writes no terminating zero, so the returned end sets the string's length.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string Percent(float value) {
    // Widened to double before scaling, so that a tie such as 0.125 x 100 = 12.5 is met exactly
    // and goes to the even 12.
    const double scaled = std::nearbyint(static_cast<double>(value) * 100.0);
    return FormatNumber(scaled) + "%";
}

void Set(Component& owner, const Ref<Text>& txt, const std::string& text) {
    if (Text* label = txt.Get()) label->text = text;
    else owner.ReportAuthoringError("txt", "must be set to show the value");
}

void SetStep(Component& owner, const Ref<Text>& txt, float value, std::span<const std::string_view> steps,
             const std::vector<Translation*>& names) {
    std::string scratch;
    if (const std::string* text = StepText(value, steps, names, scratch)) Set(owner, txt, *text);
}

}  // namespace settings_labels

Slider* TakeOwnSlider(Component& owner, Ref<Slider>& slid) {
    slid = owner.GetComponent<Slider>();
    Slider* s = slid.Get();
    if (!s) owner.ReportAuthoringError("slid", "needs a Slider on its own object");
    return s;
}

namespace {
// Uses the reference that OnEnable stored and does not search the object again.
Slider* SliderToSave(Component& owner, const Ref<Slider>& slid) {
    Slider* s = slid.Get();
    if (!s) owner.ReportAuthoringError("slid", "needs a Slider on its own object");
    return s;
}
}  // namespace

void StepSliderControl::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    // Set without notifying, so showing the menu does not count as a change by the player.
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, defaultValue_)));
    Label();
}

bool StepSliderControl::Save() {
    Slider* s = SliderToSave(*this, slid);
    if (!s) return false;
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    return true;
}

void StepSliderControl::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    // Noted even when the value is no step; otherwise a word slider would retry the label every
    // frame.
    labelLanguage_ = prefkeys::ReadInt(prefkeys::kLanguage);
    settings_labels::SetStep(*this, txt, s->Value(), steps_, stepNames);
}

void WordStepSliderControl::Update() {
    // Compares one number per frame and rebuilds the label only when the language differs.
    if (labelLanguage_ != prefkeys::ReadInt(prefkeys::kLanguage)) Label();
}

void FloatSliderControl::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(Prefs::GetFloat(key, defaultValue_));
    Label();
}

bool FloatSliderControl::Save() {
    Slider* s = SliderToSave(*this, slid);
    if (!s) return false;
    Prefs::SetFloat(key, s->Value());
    Label();
    return true;
}

void FloatSliderControl::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::Set(*this, txt, format_(s->Value()));
}

}  // namespace nw
