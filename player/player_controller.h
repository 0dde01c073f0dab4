// The first-person body: a ground test, a horizontal move from the stick, a separate fall under
// gravity, the walk/run decision with its two speeds, the "Walk"/"Run" animation flags and the
// two objects that mark leaving and touching the ground. There is no jump.
#pragma once

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class PlayerController : public Component {
public:
    Ref<Animator> Anim;
    LayerMask WalkableZone;             // the layers the ground test counts
    Ref<Transform> GroundCheck;         // centre of the ground sphere, near the feet
    float GroundDist = 0.4f;            // radius of the ground sphere, metres
    Ref<CharacterController> Controller;
    float Speed = 5;                    // metres per second; 3 or 6 from the second frame on
    float Gravity = -9.81f;

private:
    Vec3 velocity;  // the fall; only y ever changes

public:
    bool isGrounded = false;
    Ref<GameObject> JumpSound;  // active exactly while off the ground
    Ref<GameObject> LandSound;  // active exactly while on the ground
    bool Running = false;
    Vec2 MoveDir;  // touch stick, copied in by the touch router every frame

    // One frame of the gamepad path.
    void ControllerMovement();
    // One frame of the touch path.
    void MobileMovement();
    void Run();
    void Walk();
    void Update() override;

    Vec3 FallVelocity() const { return velocity; }

    static void Reflect(TypeBuilder<PlayerController>& t);

private:
    bool runToggled_ = false;  // the run switched on by a press, with the run toggle stored
    // Steps shared by both paths up to the sound objects, for the input (h, v).
    void MoveBody(float h, float v);
    // The stop rule and the walk flag, after the path's own speed decision.
    void UpdateWalkFlags(float h, float v);
    void SetAnimBool(const char* name, bool value);
};

}  // namespace nw
