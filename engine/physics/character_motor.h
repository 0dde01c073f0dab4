// The character controller's movement over the collision world: a kinematic capsule moved by
// sweeps. Each piece of a move lifts by the step height (when on the ground), slides
// horizontally along what it meets, then settles back down onto the ground; a lift that would
// land it higher on ground too steep to stand on is undone and the piece is retried without it.
#pragma once

#include "engine/physics/physics_world.h"

namespace nw {

struct MotorSettings {
    float radius = 0.5f;      // of the capsule as built (scaled)
    float halfHeight = 1;     // from the capsule's centre to its lowest point
    float stepOffset = 0.3f;
    float slopeLimit = 45;    // degrees
    float skinWidth = 0.08f;  // the gap kept to every surface
};

class CharacterMotor {
public:
    CharacterMotor(PhysicsWorld& world, const PhysicsBody& self, const btConvexShape& shape, MotorSettings settings);

    // Moves the capsule's centre from `start` by `motion`; returns the CollisionFlags touched
    // and the new centre in `end`.
    int Move(Vec3 start, Vec3 motion, bool wasGrounded, Vec3& end);

private:
    struct Attempt {
        Vec3 end;
        int flags = 0;
        bool steepGround = false;
    };
    Vec3 Recover(Vec3 p);
    Vec3 Piece(Vec3 p, Vec3 motion, bool grounded, int& flags);
    Attempt Try(Vec3 p, Vec3 horizontal, float up, float down, float stepUp);
    Vec3 Slide(Vec3 p, Vec3 motion, int& flags);
    bool OnLedgeTop(Vec3 centre, Vec3 contact, float footBefore);
    bool Walkable(Vec3 normal) const { return normal.y >= minGroundY_; }

    PhysicsWorld& world_;
    const PhysicsBody& self_;
    const btConvexShape& shape_;
    MotorSettings s_;
    float minGroundY_;  // the up component of the steepest walkable ground's normal
};

}  // namespace nw
