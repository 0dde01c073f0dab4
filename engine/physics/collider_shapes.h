// Turns a collider's fields (and its object's scale) into a Bullet shape. Scale is baked into
// the shape, so a body's transform is only ever a position and a rotation.
#pragma once

#include <string>

#include "engine/physics/physics_body.h"

namespace nw {

// What the collider's shape depends on right now.
ShapeKey KeyOf(const Collider& c);
// Whether `key` still describes the collider: KeyOf(c) == key, without making the key.
bool KeyHolds(const Collider& c, const ShapeKey& key);

// Builds the shape for `c` into `body` (shape, data copies, offset). False when there is no
// usable shape: `problem` then says what is wrong, or stays empty when there is simply nothing
// yet (a terrain or mesh waiting for its data).
bool BuildShape(const Collider& c, PhysicsBody& body, std::string& problem);

}  // namespace nw
