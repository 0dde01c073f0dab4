// Sets which way the interface reads from the stored language: right to left for the languages
// written that way, left to right for the rest. The one list of those languages is here. It
// applies at creation, before the scene is first laid out, and follows the store every frame, so
// the language control's change mirrors the interface at once (the store read is a lookup).
#pragma once

#include <array>
#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/language.h"
#include "settings/preference_keys.h"

namespace nw {

// By language index (settings/language.h): Arabic alone reads right to left.
inline constexpr std::array<bool, kLanguageNames.size()> kRightToLeftLanguages{
    false, false, false, false, true, false, false, false, false, false, false, false,
};

// The direction a language reads in; an index outside the table reads left to right.
LayoutDirection DirectionOfLanguage(int language);

class InterfaceDirection : public Component {
public:
    std::string key{prefkeys::kLanguage.key};
    bool rightToLeft = false;  // what it last set

    void Apply();
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    static void Reflect(TypeBuilder<InterfaceDirection>& t);
};

}  // namespace nw
