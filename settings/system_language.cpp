/*
 * Picks a starting language from the environment's locale and stores it, unless the store already
 * has one.
 */
#include "settings/system_language.h"

#include <array>
#include <cstdlib>

#include "platform/prefs.h"
#include "settings/language.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
// ISO 639-1 codes in the order of kLanguageNames.
constexpr std::array<std::string_view, kLanguageNames.size()> kCodes{
    "en", "es", "zh", "vi", "ar", "fr", "ru", "ko", "th", "ja", "it", "pt",
};
}  // namespace

int LanguageOfLocale(std::string_view locale) {
    // The language is what comes before the territory, the codeset and the modifier.
    const size_t end = locale.find_first_of("_.@");
    // Without a separator, `end` is npos and the whole text is the code. "pt_BR.UTF-8" gives "pt",
    // index 11.
    const std::string_view code = locale.substr(0, end);
    for (size_t i = 0; i < kCodes.size(); ++i) {
        if (code == kCodes[i]) return static_cast<int>(i);
    }
    return -1;
}

int SystemLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (!v || !*v) continue;
        const int index = LanguageOfLocale(v);
        // The first non-empty variable settles it even when unknown: LC_ALL "C" with LANG "fr_FR"
        // gives 0, not 5.
        return index >= 0 ? index : 0;
    }
    return 0;
}

void StoreSystemLanguageOnce() {
    // Language indexes start at 0, so -1 as the default can only mean that none is stored.
    constexpr int kNone = -1;
    if (Prefs::GetInt(prefkeys::kLanguage.key, kNone) != kNone) return;
    prefkeys::WriteInt(prefkeys::kLanguage,
                       SystemLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

}  // namespace nw
