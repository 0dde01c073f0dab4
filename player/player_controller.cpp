#include "player/player_controller.h"

#include "platform/input.h"
#include "platform/time.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
constexpr float kGroundedFallSpeed = -2;  // keeps the controller pressed to the ground
constexpr float kWalkSpeed = 3;
constexpr float kRunSpeed = 6;
constexpr float kRunStartForward = 0.5f;
constexpr float kRunEndForward = 0.4f;
// The sideways thresholds differ on purpose: -0.5 to the left, 0.4 to the right.
constexpr float kWalkFlagLeft = -0.5f;
constexpr float kWalkFlagRight = 0.4f;
constexpr float kWalkFlagForward = 0.5f;
constexpr float kWalkFlagBackward = -0.5f;
}  // namespace

void PlayerController::Update() {
    // Any connected gamepad decides; the names themselves do not matter.
    if (!Input::GetJoystickNames().empty()) ControllerMovement();
    else MobileMovement();
}

void PlayerController::MoveBody(float h, float v) {
    if (Transform* check = Require<&PlayerController::GroundCheck>()) {
        isGrounded = Physics::CheckSphere(check->Position(), GroundDist, WalkableZone);
    } else {
        // Without a ground point nothing counts as ground, rather than a stale answer.
        isGrounded = false;
    }
    if (isGrounded && velocity.y < 0) velocity.y = kGroundedFallSpeed;

    const float dt = Time::DeltaTime();
    if (CharacterController* body = Require<&PlayerController::Controller>()) {
        const Transform& self = GetTransform();
        // Not normalised: a full diagonal moves sqrt(2) times as fast.
        body->Move((self.Right() * h + self.Forward() * v) * (Speed * dt));
        velocity.y += Gravity * dt;
        body->Move(velocity * dt);
    } else {
        velocity.y += Gravity * dt;
    }

    if (GameObject* jump = Require<&PlayerController::JumpSound>()) jump->SetActive(!isGrounded);
    if (GameObject* land = Require<&PlayerController::LandSound>()) land->SetActive(isGrounded);
}

void PlayerController::ControllerMovement() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    MoveBody(h, v);

    // With the toggle a press switches the wish to run on or off; while on it stands for the
    // held button, and a press that switches it off ends a run at once.
    bool wantRun = Input::GetButton("Run");
    if (prefkeys::ReadInt(prefkeys::kPlayerRunToggle) != 0) {
        if (Input::GetButtonDown("Run")) runToggled_ = !runToggled_;
        if (!runToggled_ && Running) Running = false;
        wantRun = runToggled_;
    } else {
        runToggled_ = false;
    }
    // First match wins: a run starts only with "Run" wanted and the stick half forward, then
    // carries on without the button while the stick stays above the end threshold.
    if (wantRun && v >= kRunStartForward && !Running) {
        Running = true;
        Speed = kRunSpeed;
        Run();
    } else if (v <= kRunEndForward) {
        if (Running) runToggled_ = false;  // letting the stick back ends a toggled run as well
        Running = false;
        Speed = kWalkSpeed;
        Walk();
    } else if (Running) {
        Speed = kRunSpeed;
        Run();
    } else {
        Speed = kWalkSpeed;
        Walk();
    }
    UpdateWalkFlags(h, v);
}

void PlayerController::MobileMovement() {
    const float h = MoveDir.x;
    const float v = MoveDir.y;
    MoveBody(h, v);
    // On touch only Run() and Walk() change the run state.
    Speed = Running ? kRunSpeed : kWalkSpeed;
    UpdateWalkFlags(h, v);
}

void PlayerController::UpdateWalkFlags(float h, float v) {
    if (h == 0 && v == 0) {
        SetAnimBool("Walk", false);
        SetAnimBool("Run", false);
        Running = false;
        Speed = kWalkSpeed;
    }
    // Only the stop rule clears "Walk"; small deflections leave it as it was.
    if (h <= kWalkFlagLeft || h >= kWalkFlagRight || v >= kWalkFlagForward ||
        (v <= kWalkFlagBackward && !Running)) {
        SetAnimBool("Walk", true);
    }
}

void PlayerController::Run() {
    Running = true;
    SetAnimBool("Run", true);
}

void PlayerController::Walk() {
    Running = false;
    SetAnimBool("Run", false);
}

void PlayerController::SetAnimBool(const char* name, bool value) {
    if (Animator* a = Require<&PlayerController::Anim>()) a->SetBool(name, value);
}

void PlayerController::Reflect(TypeBuilder<PlayerController>& t) {
    NW_FIELD(t, Anim, Required("needs the first-person animation controller"));
    NW_FIELD(t, WalkableZone);
    NW_FIELD(t, GroundCheck, Required("needs the ground check point"));
    NW_FIELD(t, GroundDist);
    NW_FIELD(t, Controller, Required("needs the player's character controller"));
    NW_FIELD(t, Speed);
    NW_FIELD(t, Gravity);
    NW_FIELD(t, velocity, FieldAccess::Runtime);
    NW_FIELD(t, isGrounded, FieldAccess::Runtime);
    NW_FIELD(t, JumpSound, Required("needs the object that marks leaving the ground"));
    NW_FIELD(t, LandSound, Required("needs the object that marks touching the ground"));
    NW_FIELD(t, Running, FieldAccess::Runtime);
    NW_FIELD(t, MoveDir, FieldAccess::Runtime);
    NW_METHOD(t, ControllerMovement);
    NW_METHOD(t, MobileMovement);
    NW_METHOD(t, Run);
    NW_METHOD(t, Walk);
}

}  // namespace nw
