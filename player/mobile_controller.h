// The touch router: every frame, whatever the input mode, it copies the on-screen stick into the
// player's movement and the look area's drag into the look. The movement and look components
// may read last frame's copy; one frame of delay is fine.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"
#include "player/fixed_touch_field.h"
#include "player/mouse_look.h"
#include "player/player_controller.h"

namespace nw {

class MobileController : public Component {
public:
    Ref<Joystick> Joy;
    Ref<FixedTouchField> Field;
    Ref<PlayerController> PC;
    Ref<MouseLook> AimScript;

    void Update() override;
    static void Reflect(TypeBuilder<MobileController>& t);
};

}  // namespace nw
