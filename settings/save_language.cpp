/*
 * Loads the stored language index into the slider on enable; on a change it stores the index,
 * shows that language's status text and has the GetLanguage labels found in the scene refresh
 * themselves.
 */
#include "settings/save_language.h"

#include "platform/prefs.h"

namespace nw {

void SaveLanguage::OnEnable() {
    Slider* s = Require<&SaveLanguage::slid>();
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kLanguage.defaultValue)));
    Label(s->Value());
}

void SaveLanguage::SaveLanguages() {
    Slider* s = Require<&SaveLanguage::slid>();
    if (!s) return;
    // Stored before the labels are called, so any that read the store get the new language.
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label(s->Value());
    Scene::FindAll(labels_);
    for (GetLanguage* label : labels_) label->GetLanguages();
}

void SaveLanguage::Label(float value) {
    const int index = prefkeys::SliderToStoredInt(value);
    // The negative test comes first because the cast would turn -1 into a huge index. With 12
    // entries, index 12 returns and the previous text stays.
    if (index < 0 || static_cast<size_t>(index) >= languageStatus.size()) return;
    if (Text* status = descriptionSatus.Get()) status->text = languageStatus[static_cast<size_t>(index)];
    else ReportAuthoringError("descriptionSatus", "must be set to show the language");
}

void SaveLanguage::Reflect(TypeBuilder<SaveLanguage>& t) {
    NW_FIELD(t, key);
    NW_FIELD(t, slid, Required("needs the language slider"));
    NW_FIELD(t, descriptionSatus);
    NW_FIELD(t, languageStatus);
    NW_METHOD(t, SaveLanguages);
}

}  // namespace nw
