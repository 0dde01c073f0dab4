// The settings list's button that puts every binding back as shipped (and removes the player's
// bindings file).
#pragma once

#include "platform/reflect.h"

namespace nw {

class ResetBindings : public Component {
public:
    void ResetAll();
    static void Reflect(TypeBuilder<ResetBindings>& t);
};

}  // namespace nw
