#include "player/mouse_look.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
constexpr float kGamepadFactor = 100;
constexpr float kTouchFactor = 10;
constexpr float kLookUpLimit = -85;
constexpr float kLookDownLimit = 65;
}  // namespace

void MouseLook::OnEnable() { Input::LockCursor(true); }
void MouseLook::OnDisable() { Input::LockCursor(false); }

void MouseLook::Update() {
    Sensitivity = prefkeys::ReadFloat(prefkeys::kPlayerSensitivity);
    // The look sticks take the stored dead zone; walking keeps the shared one.
    const float deadZone = prefkeys::ReadFloat(prefkeys::kPlayerLookDeadZone);
    Input::SetStickDeadZone("Mouse X", deadZone);
    Input::SetStickDeadZone("Mouse Y", deadZone);
    // A frozen player (a capture switches his controller off) leaves the camera to whoever turns
    // it: writing the pitch every frame would hold it back from the face it is turned to.
    if (Transform* body = Player.Get()) {
        const CharacterController* c = body->GetGameObject().GetComponent<CharacterController>();
        if (c && !c->Enabled()) return;
    }
    const bool gamepad = !Input::GetJoystickNames().empty();
    const float dx = gamepad ? Input::GetAxis("Mouse X") : AimDir.x;
    const float invert = prefkeys::ReadInt(prefkeys::kPlayerInvertLook) != 0 ? -1.0f : 1.0f;
    const float dy = (gamepad ? Input::GetAxis("Mouse Y") : AimDir.y) * invert;
    const float k = gamepad ? kGamepadFactor : kTouchFactor;
    const float dt = Time::DeltaTime();

    XRot = std::clamp(XRot - dy * Sensitivity * k * dt, kLookUpLimit, kLookDownLimit);
    GetTransform().SetLocalRotation(Quat::Euler(XRot, 0, 0));
    if (Transform* body = Require<&MouseLook::Player>()) body->Rotate(Vec3::Up(), dx * Sensitivity * k * dt);
}

void MouseLook::Reflect(TypeBuilder<MouseLook>& t) {
    NW_FIELD(t, Player, Required("needs the player's body to turn"));
    NW_FIELD(t, Sensitivity);
    NW_FIELD(t, XRot, FieldAccess::Runtime);
    NW_FIELD(t, AimDir, FieldAccess::Runtime);
}

}  // namespace nw
