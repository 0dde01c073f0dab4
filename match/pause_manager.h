// Pauses and resumes the game through the time scale; menu controls call it.
#pragma once

#include "platform/reflect.h"

namespace nw {

class PauseManager : public Component {
public:
    void Pause();
    void Unpause();
    static void Reflect(TypeBuilder<PauseManager>& t);
};

}  // namespace nw
