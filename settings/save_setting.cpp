/*
 * Ties one menu slider to a setting chosen by its key text. Showing the control looks the key up,
 * reads the stored number by the entry's type and default, and moves the slider; saving runs the
 * other way through the same lookup. Both end in Label, which notes the language it wrote in, so
 * that Update can relabel once when the stored language differs.
 */
#include "settings/save_setting.h"

#include <cmath>

#include "platform/prefs.h"
#include "settings/slider_control.h"

namespace nw {

std::optional<prefkeys::PrefKey> SaveSetting::Find(std::string_view k) {
    for (const prefkeys::PrefKey& p : prefkeys::kAdded) {
        if (p.key == k) return p;
    }
    return std::nullopt;
}

// The lookup runs again for each enable and save, so a key outside the list stops both before the
// store is touched.
std::optional<prefkeys::PrefKey> SaveSetting::Known() {
    std::optional<prefkeys::PrefKey> p = Find(key);
    if (!p) ReportAuthoringError("key", "names no setting of the list: \"" + key + "\"");
    return p;
}

void SaveSetting::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    std::optional<prefkeys::PrefKey> p = Known();
    // Both lookups have run by now, so a missing slider and an unknown key are reported in the
    // same enable.
    if (!s || !p) return;
    const float stored = p->type == prefkeys::PrefType::Int
                             ? static_cast<float>(Prefs::GetInt(p->key, static_cast<int>(p->defaultValue)))
                             : Prefs::GetFloat(p->key, p->defaultValue);
    s->SetValueWithoutNotify(stored);
    Label();
}

void SaveSetting::SaveValue() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    std::optional<prefkeys::PrefKey> p = Known();
    if (!p) return;
    if (p->type == prefkeys::PrefType::Int) Prefs::SetInt(p->key, prefkeys::SliderToStoredInt(s->Value()));
    else Prefs::SetFloat(p->key, s->Value());
    Label();
}

void SaveSetting::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    // Noted before the returns below; otherwise Update would relabel on every frame.
    labelLanguage_ = prefkeys::ReadInt(prefkeys::kLanguage);
    const float value = s->Value();
    const int step = prefkeys::SliderToStoredInt(value);
    // Words need an exact step: 2.0 converts to 2 and matches, while 2.5 also converts to 2 but
    // differs and is shown as a number.
    if (static_cast<float>(step) == value && step >= 0 && static_cast<size_t>(step) < stepNames.size() &&
        stepNames[static_cast<size_t>(step)]) {
        const auto& texts = stepNames[static_cast<size_t>(step)]->texts;
        if (labelLanguage_ >= 0 && static_cast<size_t>(labelLanguage_) < texts.size()) {
            settings_labels::Set(*this, txt, texts[static_cast<size_t>(labelLanguage_)]);
            return;
        }
    }
    // Pad steps add tenths in floats: 0.4999999 shows as the 0.5 the player stepped to.
    const float shown = static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
    // Percent takes the raw value because it does its own rounding.
    settings_labels::Set(*this, txt, percent ? settings_labels::Percent(value) : settings_labels::Number(shown));
}

// A language change while the menu is open relabels the words of the steps too.
void SaveSetting::Update() {
    if (labelLanguage_ != prefkeys::ReadInt(prefkeys::kLanguage)) Label();
}

void SaveSetting::Reflect(TypeBuilder<SaveSetting>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key);
    NW_FIELD(t, txt);
    NW_FIELD(t, stepNames);
    NW_FIELD(t, percent);
    NW_METHOD(t, SaveValue);
}

}  // namespace nw
