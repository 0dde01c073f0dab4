/*
 * Checks every update which variant is wanted and switches the objects only when that differs from
 * `shown`.
 */
#include "game/title_prompt.h"

#include "platform/input.h"
#include "settings/preference_keys.h"

namespace nw {

// Shows without comparing, so the objects' active states are set again even when `shown` already
// matches.
void TitlePrompt::OnEnable() { Show(Wanted()); }

void TitlePrompt::Update() {
    if (const int w = Wanted(); w != shown) Show(w);
}

int TitlePrompt::Wanted() const {
    if (Input::GetJoystickNames().empty()) return 0;
    const int scheme = prefkeys::ReadInt(prefkeys::kSchemeController);
    // With three variants, a stored 3 or -1 gives 0.
    return scheme >= 0 && scheme < static_cast<int>(variants.size()) ? scheme : 0;
}

void TitlePrompt::Show(int variant) {
    shown = variant;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (GameObject* v = variants[i].Get()) v->SetActive(static_cast<int>(i) == variant);
    }
}

void TitlePrompt::Reflect(TypeBuilder<TitlePrompt>& t) {
    NW_FIELD(t, variants, Required("needs the prompt's variants, by scheme"));
    NW_FIELD(t, shown, FieldAccess::Runtime);
}

}  // namespace nw
