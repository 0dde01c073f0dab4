// One text of the game in every language, by language index (0 English .. 11 Portuguese; the
// order is in settings/language.h). The translation table under game/data holds one per text;
// a label's GetLanguage names the one it shows.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"

namespace nw {

class Translation : public Asset {
public:
    std::vector<std::string> texts;
    static void Reflect(TypeBuilder<Translation>& t);
};

}  // namespace nw
