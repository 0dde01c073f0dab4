// A screen resolution as authored data ("Screen Resolution Item"); nothing in the game reads it,
// the display's own list (Screen::Resolutions) is what the resolution step picks from.
#pragma once

#include "platform/reflect.h"

namespace nw {

class Resolutions : public Asset {
public:
    int Width = 0;
    int Height = 0;
    static void Reflect(TypeBuilder<Resolutions>& t);
};

}  // namespace nw
