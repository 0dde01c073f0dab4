/*
 * Looks up the stored index in a list of texts and writes the match into the Text on the same
 * object. Awake has to find that Text and fill the list before it calls GetLanguages, which
 * OnEnable then repeats.
 */
#include "settings/get_language.h"

#include "platform/prefs.h"
#include "settings/system_language.h"

namespace nw {

void GetLanguage::Awake() {
    txt = GetComponent<Text>();
    // A copy: later changes to the table's entry do not reach this label.
    if (text) translations = text->texts;
    GetLanguages();
}

void GetLanguage::GetLanguages() {
    // The first label of the first start settles the language before anything shows it.
    if (key == prefkeys::kLanguage.key) StoreSystemLanguageOnce();
    // The default is the language's even when `key` names another preference.
    const int index = Prefs::GetInt(key, prefkeys::kLanguage.defaultValue);
    Text* label = txt.Get();
    if (!label) {
        ReportAuthoringError("txt", "needs a Text on its own object");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= translations.size()) return;
    label->text = translations[static_cast<size_t>(index)];
}

void GetLanguage::Reflect(TypeBuilder<GetLanguage>& t) {
    NW_FIELD(t, key);
    NW_FIELD(t, txt, FieldAccess::Runtime);
    NW_FIELD(t, translations);
    NW_FIELD(t, text);
    NW_METHOD(t, GetLanguages);
}

}  // namespace nw
