// First-person look: pitches the camera it sits on and yaws the player's body, from the gamepad's
// look axes (the mouse feeds them too) or, on touch screens, from the drag the touch router
// copies into AimDir, scaled by the stored look sensitivity; the stored invert turns the pitch
// round.
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class MouseLook : public Component {
public:
    Ref<Transform> Player;    // the body that takes the yaw
    float Sensitivity = 2.5f; // replaced by the stored sensitivity every frame
    float XRot = 0;           // camera pitch, degrees; positive looks down; -85..65
    Vec2 AimDir;              // touch drag of the last frame, screen pixels

    // While enabled it asks to hold the mouse for looking.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(TypeBuilder<MouseLook>& t);
};

}  // namespace nw
