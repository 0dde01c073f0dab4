#include "engine/physics/character_motor.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr int kMaxPieces = 16;
constexpr float kFacingUp = 0.05f;  // a normal this far up counts as ground, this far down as a ceiling
}  // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, const PhysicsBody& self, const btConvexShape& shape,
                               MotorSettings settings)
    : world_(world), self_(self), shape_(shape), s_(settings) {
    minGroundY_ = std::cos(Clamp(s_.slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f;
}

int CharacterMotor::Move(Vec3 start, Vec3 motion, bool wasGrounded, Vec3& end) {
    int flags = kCollidedNone;
    Vec3 p = Recover(start);
    // Pieces no longer than half the radius across, so steps and slopes are met one at a time
    // (the sweeps themselves never pass through anything, however long).
    float across = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    int pieces = std::clamp(static_cast<int>(std::ceil(across / std::max(0.5f * s_.radius, 1e-3f))), 1, kMaxPieces);
    Vec3 piece = motion / static_cast<float>(pieces);
    bool grounded = wasGrounded;
    for (int i = 0; i < pieces; ++i) {
        int pieceFlags = kCollidedNone;
        p = Piece(p, piece, grounded, pieceFlags);
        grounded = (pieceFlags & kCollidedBelow) != 0;
        flags |= pieceFlags;
    }
    if (!grounded) flags &= ~kCollidedBelow;  // grounded means: on the ground at the end
    end = Recover(p);
    return flags;
}

Vec3 CharacterMotor::Recover(Vec3 p) {
    for (int i = 0; i < kRecoverIterations; ++i) {
        Vec3 push;
        if (!world_.DeepestPenetration(shape_, p, &self_, push)) break;
        p += push + push.Normalized() * 1e-3f;
    }
    return p;
}

Vec3 CharacterMotor::Piece(Vec3 p, Vec3 motion, bool grounded, int& flags) {
    Vec3 horizontal{motion.x, 0, motion.z};
    float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    bool stepping = grounded && s_.stepOffset > 0 && horizontal.SqrLength() > 1e-12f;
    Attempt a = Try(p, horizontal, up, down, stepping ? s_.stepOffset : 0);
    if (stepping && a.steepGround && a.end.y > p.y + 1e-4f) a = Try(p, horizontal, up, down, 0);
    flags |= a.flags;
    return a.end;
}

CharacterMotor::Attempt CharacterMotor::Try(Vec3 p, Vec3 horizontal, float up, float down, float stepUp) {
    Attempt a;
    const float footBefore = p.y - s_.halfHeight;
    PhysicsWorld::SweepHit hit;
    // Up: the caller's rise first, then the step height.
    float rise = up + stepUp, risen = rise;
    if (rise > 0 && world_.Sweep(shape_, p, p + Vec3{0, rise, 0}, &self_, hit)) {
        risen = std::max(0.0f, hit.distance - s_.skinWidth);
        if (hit.distance < up + s_.skinWidth) a.flags |= kCollidedAbove;  // the caller's own rise met a ceiling
    }
    p.y += risen;
    // Across.
    p = Slide(p, horizontal, a.flags);
    // Down: give back the step height and fall as asked, probing a skin further for ground.
    float drop = std::max(0.0f, risen - up) + down;
    float probe = drop + 2 * s_.skinWidth;
    if (world_.Sweep(shape_, p, p - Vec3{0, probe, 0}, &self_, hit)) {
        p.y -= Clamp(hit.distance - s_.skinWidth, 0.0f, drop);
        if (hit.normal.y > kFacingUp) {
            a.flags |= kCollidedBelow;
            a.steepGround = !Walkable(hit.normal) && !(stepUp > 0 && OnLedgeTop(p, hit.point, footBefore));
        } else {
            a.flags |= kCollidedSides;
        }
    } else {
        p.y -= drop;
    }
    a.end = p;
    return a;
}

// The rounded bottom of the capsule coming down on a ledge's edge feels a steep normal although
// the ledge's top is flat. Such a landing counts as standing when the surface just beyond the
// contact (onto the ledge, away from the capsule's centre) is walkable and the edge is no higher
// than a step above where the foot was. A slope too steep to stand on stays refused: the surface
// beyond the contact is the slope itself.
bool CharacterMotor::OnLedgeTop(Vec3 centre, Vec3 contact, float footBefore) {
    if (contact.y > footBefore + s_.stepOffset + 1e-3f) return false;
    Vec3 onward{contact.x - centre.x, 0, contact.z - centre.z};
    if (onward.SqrLength() < 1e-10f) return false;
    Vec3 probe = contact + onward.Normalized() * 0.02f + Vec3{0, 0.05f, 0};
    PhysicsWorld::Filter filter;
    filter.triggers = false;
    filter.ignore = &self_;
    RaycastHit under;
    return world_.Raycast(probe, {0, -1, 0}, 0.1f, filter, under) && Walkable(under.normal);
}

Vec3 CharacterMotor::Slide(Vec3 p, Vec3 motion, int& flags) {
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = remaining.Length();
        if (length < 1e-5f) break;
        Vec3 dir = remaining / length;
        PhysicsWorld::SweepHit hit;
        if (!world_.Sweep(shape_, p, p + remaining, &self_, hit)) {
            p += remaining;
            break;
        }
        // Stop a skin short of the surface, measured along its normal.
        float facing = std::max(-Vec3::Dot(dir, hit.normal), 0.1f);
        float advance = std::max(0.0f, hit.distance - s_.skinWidth / facing);
        p += dir * advance;
        remaining -= dir * advance;
        Vec3 plane = hit.normal;
        if (hit.normal.y < -kFacingUp) {
            flags |= kCollidedAbove;
        } else if (Walkable(hit.normal)) {
            flags |= kCollidedBelow;  // walkable ground: slide up along it
        } else {
            flags |= kCollidedSides;
            // Too steep to climb: it stops the character like a wall, without lifting it.
            Vec3 flat{hit.normal.x, 0, hit.normal.z};
            if (flat.SqrLength() > 1e-8f) plane = flat.Normalized();
        }
        remaining -= plane * Vec3::Dot(remaining, plane);
        if (Vec3::Dot(remaining, motion) <= 0) break;  // never slide back against the motion
    }
    return p;
}

}  // namespace nw
