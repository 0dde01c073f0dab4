/*
 * Copies the joystick's input into the player's MoveDir and the touch field's drag into the look's
 * AimDir. The two copies are independent, so a missing reference in one leaves the other working,
 * and the affected destination keeps its last value.
 */
#include "player/mobile_controller.h"

namespace nw {

void MobileController::Update() {
    if (PlayerController* pc = Require<&MobileController::PC>()) {
        if (Joystick* joy = Require<&MobileController::Joy>()) pc->MoveDir = joy->input;
    }
    if (MouseLook* aim = Require<&MobileController::AimScript>()) {
        if (FixedTouchField* field = Require<&MobileController::Field>()) aim->AimDir = field->TouchDist;
    }
}

void MobileController::Reflect(TypeBuilder<MobileController>& t) {
    NW_FIELD(t, Joy, Required("needs the on-screen stick to walk with"));
    NW_FIELD(t, Field, Required("needs the touch field to look with"));
    NW_FIELD(t, PC, Required("needs the player's movement"));
    NW_FIELD(t, AimScript, Required("needs the player's look"));
}

}  // namespace nw
