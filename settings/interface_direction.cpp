/*
 * Turns the stored language index into a layout direction and gives it to the interface. Awake
 * settles the language first and then calls Apply, which has to run again when the stored index
 * changes.
 */
#include "settings/interface_direction.h"

#include "platform/prefs.h"
#include "settings/system_language.h"

namespace nw {

LayoutDirection DirectionOfLanguage(int language) {
    // A negative index, or one past the table, counts as left to right.
    const bool rtl = language >= 0 && static_cast<size_t>(language) < kRightToLeftLanguages.size() &&
                     kRightToLeftLanguages[static_cast<size_t>(language)];
    return rtl ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight;
}

void InterfaceDirection::Awake() {
    // The first start settles the language before the first layout, as the labels do.
    if (key == prefkeys::kLanguage.key) StoreSystemLanguageOnce();
    Apply();
}

void InterfaceDirection::Apply() {
    const LayoutDirection d = DirectionOfLanguage(Prefs::GetInt(key, prefkeys::kLanguage.defaultValue));
    rightToLeft = d == LayoutDirection::RightToLeft;
    // Set only on a difference, so repeating Apply in the same language leaves the interface
    // alone.
    if (Interface::GetLayoutDirection() != d) Interface::SetLayoutDirection(d);
}

void InterfaceDirection::Reflect(TypeBuilder<InterfaceDirection>& t) {
    NW_FIELD(t, key);
    NW_FIELD(t, rightToLeft, FieldAccess::Runtime);
    NW_METHOD(t, Apply);
}

}  // namespace nw
