/*
 * Applies a requested motion to a character at once, within the call. The body is first synced
 * with the transform, the motor then finds where the capsule ends up, and the same displacement
 * goes to both the transform and the collision body.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/character_motor.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace nw {

int CharacterController::Move(Vec3 motion) {
    if (!IsActiveAndEnabled()) return kCollidedNone;
    // A NaN or infinite motion would otherwise end up in the object's position.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return kCollidedNone;
    PhysicsBody* body = PhysicsWorld::BodyOf(*this);
    if (!body || !body->world) return kCollidedNone;
    PhysicsWorld& world = *body->world;
    // Start from where the transform is now (it may have been moved since the last step) and
    // with the shape the fields give now.
    world.Sync(*body);
    if (!body->inWorld || !body->shape) return kCollidedNone;
    const auto& capsule = static_cast<const btCapsuleShape&>(*body->shape);

    Transform& t = GetTransform();
    Vec3 start = t.Position() + t.Rotation() * body->shapeOffset;
    MotorSettings settings;
    settings.radius = capsule.getRadius();
    // Bullet's half height leaves out the round caps: radius 0.5 and total height 2 give 0.5 + 0.5
    // = 1.
    settings.halfHeight = capsule.getHalfHeight() + capsule.getRadius();
    settings.stepOffset = stepOffset;
    settings.slopeLimit = slopeLimit;
    settings.skinWidth = std::max(skinWidth, 0.0f);
    CharacterMotor motor(world, *body, capsule, settings);
    Vec3 end;
    flags_ = motor.Move(start, motion, IsGrounded(), end);

    Vec3 moved = end - start;
    t.SetPosition(t.Position() + moved);
    world.Place(*body, end);
    float dt = Time::DeltaTime();
    // Measured from the distance really covered, so a character held by a wall reads as slow; a
    // frame with no elapsed time gives zero.
    velocity_ = dt > 0 ? moved / dt : Vec3{};
    return flags_;
}

}  // namespace nw
