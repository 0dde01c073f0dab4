// The on-screen joystick (platform/ui.h).
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    NW_FIELD(t, input);
    NW_FIELD(t, snapX);
    NW_FIELD(t, snapY);
    NW_FIELD(t, deadZone);
}

}  // namespace nw
