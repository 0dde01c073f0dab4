// The first start speaks the system's language: when the store has no language yet, the locale
// picks one of the game's twelve (English when it names none of them) and it is stored.
#pragma once

#include <string_view>

namespace nw {

// The game's index (settings/language.h) of a locale such as "pt_BR.UTF-8" or "ar", or -1.
int LanguageOfLocale(std::string_view locale);
// The locale the system's messages are in: the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty decides, as the C library decides; English when it names no language of ours or
// none is set. Null stands for an unset variable.
int SystemLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// Stores SystemLanguage() of this process's environment when the store has no language yet.
void StoreSystemLanguageOnce();

}  // namespace nw
